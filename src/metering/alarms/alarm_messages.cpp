#include "metering/alarms/alarm_messages.h"

#include "metering/isolated_text.h"
#include "metering/money_text.h"

namespace dvx {

// An amount or a date in a right-to-left script is set into the sentence as one piece, so that
// the sentence reads in its order around it.

QString AlarmDurationText(std::int64_t seconds) {
    return QStringLiteral("%1 minutes, %2 seconds.").arg(seconds / 60).arg(seconds % 60);
}

QString SessionCostAlarmMessage(Currency sessionCharge, const RegionalSettings& rs) {
    return QStringLiteral("The current session cost has reached ") +
           IsolatedWhereMixed(MoneyText(sessionCharge, rs));
}

QString SessionTimeAlarmMessage(std::int64_t sessionSeconds) {
    return QStringLiteral("The current session time has reached ") +
           AlarmDurationText(sessionSeconds);
}

QString TotalCostAlarmMessage(const QString& lastResetDate, Currency totalWithSession,
                              const RegionalSettings& rs) {
    return QStringLiteral("The total call cost since ") + IsolatedWhereMixed(lastResetDate) +
           QStringLiteral(" has reached ") + IsolatedWhereMixed(MoneyText(totalWithSession, rs));
}

QString TotalTimeAlarmMessage(const QString& lastResetDate, std::int64_t totalWithSession) {
    return QStringLiteral("The total call time since ") + IsolatedWhereMixed(lastResetDate) +
           QStringLiteral(" has reached ") + AlarmDurationText(totalWithSession);
}

} // namespace dvx
