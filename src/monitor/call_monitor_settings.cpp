// The meter's settings, loaded from the hive at the start, after Set Changes and when the hive
// can be used again.
#include "monitor/call_monitor.h"

#include "platform/clock/clock.h"
#include "store/settings/program_settings.h"

#include <QScopeGuard>

namespace dvx {

QString CallMonitor::loadLastResetDate() {
    QString resetDate = meter_.lastResetDate();
    services_.settingsStore.ReadLastResetDate(resetDate, services_.clock.now(), regional());
    meter_.setLastResetDate(resetDate);
    return resetDate;
}

// Each rate and time read is in effect at once, also when a later one fails to convert.
void CallMonitor::loadTariff(const SettingsStore& product) {
    Tariff tariff = meter_.tariff();
    const auto takeEffect = qScopeGuard([this, &tariff] { meter_.setTariff(tariff); });
    product.readThousandths(QStringLiteral("MinCallCharge"), tariff.minimumCharge);
    product.readThousandths(QStringLiteral("OffPeakPerSecond"), tariff.offPeakRate);
    product.readThousandths(QStringLiteral("PeakPerSecond"), tariff.peakRate);
    product.readThousandths(QStringLiteral("WeekendPerSecond"), tariff.weekendRate);
    product.readTime(QStringLiteral("OffPeakStart"), tariff.offPeakStart);
    product.readTime(QStringLiteral("OffPeakEnd"), tariff.offPeakEnd);
    product.readTime(QStringLiteral("WeekendEnd"), tariff.weekendEnd);
    product.readTime(QStringLiteral("WeekendStart"), tariff.weekendStart);
}

void CallMonitor::loadStoredTotals(const SettingsStore& product) {
    std::int32_t seconds = callLog_.storedSeconds();
    Currency charges = callLog_.storedCharges();
    const auto takeEffect =
        qScopeGuard([this, &seconds, &charges] { callLog_.setStoredTotals(seconds, charges); });
    product.readInteger(QStringLiteral("TotalCallTime"), seconds);
    product.readMoney(QStringLiteral("TotalCallCharges"), charges);
}

} // namespace dvx
