// The running billing period against the budget the user set: the log is read once a budget
// asks for it, each recorded call is added, and a warning is given once per period and state
// (the estimate going over, 80 % spent, all spent), the running call included.
#include "monitor/call_monitor.h"

#include "platform/clock/clock.h"
#include "store/history/session_history.h"
#include "store/registry/hive.h"
#include "store/sessionlog/session_log_store.h"
#include "store/settings/period_budget_store.h"
#include "store/settings/period_start_day.h"
#include "store/settings/program_settings.h"

#include <QDateTime>
#include <memory>
#include <utility>

namespace dvx {

namespace {

Hive& HiveOf(const ProgramSettings& settings) {
    return settings.registry().hive();
}

} // namespace

void CallMonitor::loadBudget() {
    Hive& hive = HiveOf(services_.settingsStore);
    const std::optional<Currency> budget = ReadPeriodBudget(hive, regional());
    budget_.setBudget(budget);
    budget_.setStartDay(ReadPeriodStartDay(hive));
    if (const std::optional<BudgetTold> told = ReadBudgetTold(hive))
        budget_.setTold(told->period, told->state);
    if (budget && !budget_.hasLog())
        readLogForBudget();
}

void CallMonitor::keepBudget(std::optional<Currency> budget) {
    (void)WritePeriodBudget(HiveOf(services_.settingsStore), budget, regional());
    budget_.setBudget(budget);
    if (budget && !budget_.hasLog())
        readLogForBudget();
}

void CallMonitor::keepPeriodStartDay(int day) {
    services_.settingsStore.product(regional()).writeInteger(kPeriodStartDayValue, day);
    budget_.setStartDay(day);
}

// A long log takes a while to read: it is read on a thread of its own, from a connection that
// only reads, and watched once it is there.
void CallMonitor::readLogForBudget() {
    if (budgetReading_ != nullptr)
        return;
    auto sessions = std::make_shared<std::optional<QList<PeriodSession>>>();
    const auto read = [sessions, file = services_.sessionLog.file(), sharing = &hiveSharing(),
                       format = regional()] {
        Hive readOnly(file, Hive::ReadOnly{}, sharing);
        if (const std::optional<SessionHistory> history = ReadSessionHistory(readOnly, format))
            *sessions = history->forPeriods();
    };
    const auto take = [this, sessions] {
        if (*sessions)
            budget_.setLog(std::move(**sessions));
    };
    if (!services_.inBackground) {
        read();
        take();
        return;
    }
    budgetReading_ = QThread::create(read);
    budgetReading_->setParent(this);
    connect(budgetReading_, &QThread::finished, this, [this, take] {
        budgetReading_->deleteLater();
        budgetReading_ = nullptr;
        take();
        if (std::exchange(budgetLogStale_, false))
            readLogForBudget();
    });
    budgetReading_->start();
}

void CallMonitor::noteRecordedForBudget(const FinishedSession& session) {
    if (budgetReading_ != nullptr)
        budgetLogStale_ = true;
    else if (budget_.hasLog())
        budget_.addRecorded({session.start, session.seconds, session.charge});
}

// Kept in the hive as told, so that the next start does not tell it again.
std::optional<BudgetStanding> CallMonitor::budgetWarning() {
    const Currency running = meter_.charging() ? meter_.sessionCharge() : Currency();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(services_.clock.instantMs());
    const std::optional<BudgetStanding> warning = budget_.newWarning(running, now);
    if (warning) {
        (void)WriteBudgetTold(HiveOf(services_.settingsStore),
                              {warning->periodStart, warning->state});
    }
    return warning;
}

} // namespace dvx
