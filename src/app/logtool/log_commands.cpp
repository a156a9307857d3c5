#include "app/logtool/log_commands.h"

#include "app/logtool/sessions_in_start_order.h"
#include "metering/periods/billing_period.h"
#include "metering/periods/budget_watch.h"
#include "store/history/budget_export.h"
#include "store/history/sessions_writer.h"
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

// Thrown by the output when the text could not be written: nothing more is read.
struct OutputLost {};

// Sends the text to the output, or stops the command.
void Send(const LogOutput& out, const QString& text) {
    if (!out(text))
        throw OutputLost{};
}

// The sessions read, summed by day; false when the hive cannot be read.
bool ReadDays(const LogSessions& sessions, SessionDays& days, QString& errors) {
    return sessions.read(false, &errors,
                         [&days](const HistorySession& session, std::int64_t, std::int64_t) {
                             days.add(session.forPeriods());
                         });
}

// Writes what the command asks for; the exit status when the command answers by it (budget
// --check), else nothing. False in `read` when the hive could not be read.
std::optional<int> Answer(const LogRequest& request, Hive& hive, const LogSessions& sessions,
                          const SessionRecordCodec& codec, const QDateTime& now,
                          const LogOutput& out, QString& errors, bool& read) {
    const RegionalSettings& format = codec.format();
    if (request.what == LogRequest::What::sessions) {
        SessionsWriter writer(request.format, format,
                              [&out](const QString& text) { Send(out, text); });
        read = WriteSessionsInStartOrder(sessions, request.from, request.to, writer, errors);
        if (read)
            writer.finish();
        return std::nullopt;
    }
    SessionDays days;
    read = ReadDays(sessions, days, errors);
    if (!read)
        return std::nullopt;
    const int startDay = StartDay(request, hive, errors);
    if (request.what == LogRequest::What::periods) {
        Send(out,
             PeriodsText(ChosenPeriods(request, BillingPeriodsOfDays(days, startDay, now), now),
                         request.format, format));
        return std::nullopt;
    }
    BudgetWatch watch;
    watch.setLog(std::move(days));
    watch.setStartDay(startDay);
    watch.setBudget(ReadPeriodBudget(hive, format));
    const std::optional<BudgetStanding> standing = watch.standing(Currency(), now);
    Send(out, BudgetText(standing, request.format, format));
    return request.check ? std::optional<int>(BudgetCheckStatus(standing)) : std::nullopt;
}

} // namespace

LogCommandResult RunLogCommand(const LogRequest& request, Hive& hive, const RegionalSettings& local,
                               const QDateTime& now, const LogOutput& out) {
    LogCommandResult result;
    if (const QString unusable = UnusableHive(hive); !unusable.isEmpty()) {
        result.errors = unusable + QLatin1Char('\n');
        result.status = kUnusable;
        return result;
    }
    // The hive's texts are read in the format they were written in, whatever the locale here.
    const SessionRecordCodec codec(HiveTextFormat(Registry(hive), local));
    const LogSessions sessions(hive, codec, encodeDateTime(now));
    bool read = true;
    std::optional<int> answer;
    try {
        answer = Answer(request, hive, sessions, codec, now, out, result.errors, read);
    } catch (const OutputLost&) {
        result.outputLost = true;
        return result;
    }
    if (!read) {
        result.errors =
            QStringLiteral("cannot read the hive %1: %2\n").arg(hive.file(), hive.lastError());
        result.status = kUnusable;
        return result;
    }
    result.status = answer.value_or(result.errors.isEmpty() ? kReadAll : kLeftOut);
    return result;
}

} // namespace dvx
