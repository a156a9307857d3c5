// The running billing period against the budget the user set in History: the window looks at
// each tick, the running call included, and tells the user once per period and state (the
// estimate going over, 80 % spent, all spent) on the desktop and in the status bar.
#include "ui/main_window/frm_main.h"

#include "metering/periods/period_budget.h"
#include "platform/clock/clock.h"
#include "platform/notify/desktop_notifier.h"
#include "store/history/session_history.h"
#include "store/registry/hive.h"
#include "store/sessionlog/session_log_store.h"
#include "store/settings/period_budget_store.h"
#include "store/settings/period_start_day.h"
#include "store/settings/program_settings.h"
#include "ui/tray/cool_tray_icon.h"

#include <QDateTime>
#include <memory>
#include <utility>

namespace dvx {

namespace {

Hive& HiveOf(const ProgramSettings& settings) {
    return settings.registry().hive();
}

QDateTime LocalNow(const Clock& clock) {
    return QDateTime::fromMSecsSinceEpoch(clock.instantMs());
}

} // namespace

// The budget, the start day and what was told, as the hive holds them now; the log is read
// once a budget asks for it.
void TfrmMain::loadBudget() {
    Hive& hive = HiveOf(services_.settingsStore);
    const std::optional<Currency> budget = ReadPeriodBudget(hive, regional());
    budget_.setBudget(budget);
    budget_.setStartDay(ReadPeriodStartDay(hive));
    if (const std::optional<BudgetTold> told = ReadBudgetTold(hive))
        budget_.setTold(told->period, told->state);
    if (budget && !budget_.hasLog())
        readLogForBudget();
}

void TfrmMain::keepBudget(std::optional<Currency> budget) {
    (void)WritePeriodBudget(HiveOf(services_.settingsStore), budget, regional());
    budget_.setBudget(budget);
    if (budget && !budget_.hasLog())
        readLogForBudget();
}

// A long log takes a while to read: it is read on a thread of its own, from a connection that
// only reads, and watched once it is there.
void TfrmMain::readLogForBudget() {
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
    if (!services_.workInBackground) {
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

void TfrmMain::noteRecordedForBudget(const FinishedSession& session) {
    if (budgetReading_ != nullptr)
        budgetLogStale_ = true;
    else if (budget_.hasLog())
        budget_.addRecorded({session.start, session.seconds, session.charge});
}

void TfrmMain::watchBudget() {
    const Currency running = meter_.charging() ? meter_.sessionCharge() : Currency();
    if (const std::optional<BudgetStanding> warning =
            budget_.newWarning(running, LocalNow(clock())))
        tellBudget(*warning);
}

// Told on the desktop where a notification service runs, and always in the status bar and,
// between calls, the tray tip; kept in the hive so that the next start does not tell it again.
void TfrmMain::tellBudget(const BudgetStanding& standing) {
    const QString text = BudgetWarningText(standing, regional());
    if (services_.notifier != nullptr) {
        services_.notifier->notify({QStringLiteral("Dorvantix Budget"), text,
                                    standing.state == BudgetState::spent
                                        ? DesktopNotification::Urgency::critical
                                        : DesktopNotification::Urgency::normal,
                                    QStringLiteral("budget")});
    }
    showStatus(text);
    if (!meter_.charging())
        CoolTrayIcon->setHint(text);
    (void)WriteBudgetTold(HiveOf(services_.settingsStore), {standing.periodStart, standing.state});
}

} // namespace dvx
