#include "app/logtool/log_commands.h"

#include "metering/periods/billing_period.h"
#include "metering/periods/budget_watch.h"
#include "store/history/budget_export.h"
#include "store/history/plain_forms.h"
#include "store/history/session_choice.h"
#include "store/history/session_history.h"
#include "store/settings/period_budget_store.h"
#include "store/settings/period_start_day.h"
#include "store/settings/store_keys.h"
#include "store/textformat/hive_text_format.h"

namespace dvx {

namespace {

constexpr int kReadAll = 0;
constexpr int kLeftOut = 1;
constexpr int kUnusable = 2;

// Why the hive cannot be read at all; empty when it can.
QString UnusableHive(Hive& hive) {
    const HiveHealth health = hive.health();
    if (health.state == HiveHealth::State::noFileYet)
        return QStringLiteral("there is no hive %1").arg(hive.file());
    if (health.state == HiveHealth::State::unusable)
        return health.reason;
    return {};
}

// A session that starts after now cannot have been made: the clock was wrong when it was
// recorded, or the record was edited. It is named and left out, so that it stretches no period.
QList<HistorySession> LeaveOutFutureSessions(const QList<HistorySession>& sessions,
                                             const QDateTime& now, QString& errors) {
    const DateTime latest = encodeDateTime(now);
    QList<HistorySession> kept;
    kept.reserve(sessions.size());
    for (const HistorySession& session : sessions) {
        if (session.start <= latest) {
            kept.append(session);
            continue;
        }
        errors += QStringLiteral("%1\\%2: it starts in the future (%3); left out\n")
                      .arg(kSessionsKey, session.record, IsoDateTimeText(session.start));
    }
    return kept;
}

// The periods' start day: the one asked for, else the stored one, which is named when it is
// not a day from 1 to 28.
int StartDay(const LogRequest& request, Hive& hive, QString& errors) {
    if (request.startDay)
        return *request.startDay;
    const StoredPeriodStartDay stored = ReadStoredPeriodStartDay(hive);
    if (!stored.valid)
        errors += QStringLiteral("%1\\%2 is not a day from %3 to %4; day %3 is taken\n")
                      .arg(kProductKey, kPeriodStartDayValue)
                      .arg(kFirstPeriodStartDay)
                      .arg(kLastPeriodStartDay);
    return stored.day;
}

// The periods, or only the one that holds the day asked for.
QList<BillingPeriod> ChosenPeriods(const LogRequest& request, QList<BillingPeriod> periods,
                                   const QDateTime& now) {
    const std::optional<QDate> day = request.today ? std::optional<QDate>(now.date()) : request.at;
    if (!day)
        return periods;
    periods.removeIf([&day](const BillingPeriod& p) { return *day < p.start || *day >= p.end; });
    return periods;
}

// The answer of budget --check: 0 within the budget or without one, 1 when the estimate goes
// over it, 2 when it is spent.
int BudgetCheckStatus(const std::optional<BudgetStanding>& standing) {
    if (!standing)
        return 0;
    if (standing->state == BudgetState::spent)
        return 2;
    return standing->estimate && *standing->estimate > standing->budget ? 1 : 0;
}

// Writes what the command asks for into the result's output; the exit status when the command
// answers by it (budget --check), else nothing.
std::optional<int> Answer(const LogRequest& request, Hive& hive,
                          const QList<HistorySession>& sessions, const RegionalSettings& format,
                          const QDateTime& now, LogCommandResult& result) {
    switch (request.what) {
    case LogRequest::What::sessions:
        result.output = SessionsText(SessionsStartedBetween(sessions, request.from, request.to),
                                     request.format, format);
        return std::nullopt;
    case LogRequest::What::periods: {
        const int startDay = StartDay(request, hive, result.errors);
        result.output = PeriodsText(
            ChosenPeriods(request, BillingPeriods(ForPeriods(sessions), startDay, now), now),
            request.format, format);
        return std::nullopt;
    }
    case LogRequest::What::budget:
        break;
    }
    BudgetWatch watch;
    watch.setLog(ForPeriods(sessions));
    watch.setStartDay(StartDay(request, hive, result.errors));
    watch.setBudget(ReadPeriodBudget(hive, format));
    const std::optional<BudgetStanding> standing = watch.standing(Currency(), now);
    result.output = BudgetText(standing, request.format, format);
    return request.check ? std::optional<int>(BudgetCheckStatus(standing)) : std::nullopt;
}

} // namespace

LogCommandResult RunLogCommand(const LogRequest& request, Hive& hive, const RegionalSettings& local,
                               const QDateTime& now) {
    LogCommandResult result;
    if (const QString unusable = UnusableHive(hive); !unusable.isEmpty()) {
        result.errors = unusable + QLatin1Char('\n');
        result.status = kUnusable;
        return result;
    }
    // The hive's texts are read in the format they were written in, whatever the locale here.
    const RegionalSettings format = HiveTextFormat(Registry(hive), local);
    const std::optional<SessionHistory> history = ReadSessionHistory(hive, format);
    if (!history) {
        result.errors =
            QStringLiteral("cannot read the hive %1: %2\n").arg(hive.file(), hive.lastError());
        result.status = kUnusable;
        return result;
    }
    for (const UnreadRecord& record : history->unread)
        result.errors += QStringLiteral("%1: %2; left out\n").arg(record.key, record.reason);
    const QList<HistorySession> sessions =
        LeaveOutFutureSessions(history->sessions, now, result.errors);
    const std::optional<int> answer = Answer(request, hive, sessions, format, now, result);
    result.status = answer.value_or(result.errors.isEmpty() ? kReadAll : kLeftOut);
    return result;
}

} // namespace dvx
