#pragma once

#include "metering/periods/billing_period.h"
#include "metering/periods/period_budget.h"
#include "metering/periods/period_session.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace dvx {

// Watches the running period against its budget while calls are made. It keeps the log's
// sessions summed by day and, for the running period, what its recorded calls cost
// and the average of the periods before it, worked out again only when the log, the start day
// or the period changes, so that a look every second costs next to nothing. It tells each
// state once per period, and again only when the state worsens.
class BudgetWatch {
public:
    // The log as read from the store; until it is given, nothing is watched.
    void setLog(const QList<PeriodSession>& sessions);
    // The same, summed by day.
    void setLog(SessionDays days);
    bool hasLog() const { return hasLog_; }
    void addRecorded(const PeriodSession& session);
    void setStartDay(int day);
    // Nothing, or an amount of nothing, turns the watch off.
    void setBudget(std::optional<Currency> budget);
    // The worst state already told in the period that starts on `periodStart`, as the store
    // kept it across starts; it counts for that period alone.
    void setTold(QDate periodStart, BudgetState told);

    // The running period now, with the running call's charge (nothing when none runs).
    std::optional<BudgetStanding> standing(Currency running, const QDateTime& now);
    // The standing when it is worse than anything told in its period; it is then taken as told.
    std::optional<BudgetStanding> newWarning(Currency running, const QDateTime& now);
    QDate toldPeriod() const { return toldPeriod_; }
    BudgetState told() const { return told_; }

private:
    void summarize(const QDateTime& now);

    SessionDays days_;
    bool hasLog_ = false;
    int startDay_ = kDefaultPeriodStartDay;
    std::optional<Currency> budget_;
    // The running period as last worked out; stale when `summarized_` is false.
    bool summarized_ = false;
    BillingPeriod period_;
    std::optional<PeriodEstimate> pastAverage_;
    QDate toldPeriod_;
    BudgetState told_ = BudgetState::within;
    // The start day changed since the last look: what was told carries over to the new period.
    bool carryTold_ = false;
};

} // namespace dvx
