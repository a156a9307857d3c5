/*
 * Keeps the running period's standing against a budget. setLog and addRecorded feed the per-day
 * totals and mark the summary stale. standing rebuilds that summary through summarize only when it
 * is stale or when today falls outside the cached period; it then adds the running call's charge
 * and estimates the period's end. newWarning compares the resulting state with the worst one
 * already told in that period, which resets on a new period unless a start-day change asked to
 * carry it over.
 */
#include "metering/periods/budget_watch.h"

#include "metering/periods/period_estimate.h"

#include <utility>

namespace dvx {

void BudgetWatch::setLog(const QList<PeriodSession>& sessions) {
    SessionDays days;
    for (const PeriodSession& session : sessions)
        days.add(session);
    setLog(std::move(days));
}

void BudgetWatch::setLog(SessionDays days) {
    days_ = std::move(days);
    hasLog_ = true;
    summarized_ = false;
}

void BudgetWatch::addRecorded(const PeriodSession& session) {
    days_.add(session);
    summarized_ = false;
}

// The running period moves with the start day, but what was told in it stands: the user is
// told again only when the state worsens.
void BudgetWatch::setStartDay(int day) {
    // Setting the same day again keeps the cached summary and the told state as they are.
    if (day != startDay_) {
        summarized_ = false;
        carryTold_ = true;
    }
    startDay_ = day;
}

void BudgetWatch::setBudget(std::optional<Currency> budget) {
    // A budget of zero or less counts as none, so standing then gives nothing.
    budget_ = budget && *budget > Currency() ? budget : std::nullopt;
}

void BudgetWatch::setTold(QDate periodStart, BudgetState told) {
    toldPeriod_ = periodStart;
    told_ = told;
    carryTold_ = false;
}

// The running period's recorded calls and the average of the periods before it.
void BudgetWatch::summarize(const QDateTime& now) {
    SessionDays withNow = days_;
    // This empty session at `now` makes sure that at least the period running now exists, even for
    // an empty log.
    withNow.add({encodeDateTime(now), 0, Currency()});
    const QList<BillingPeriod> periods = BillingPeriodsOfDays(withNow, startDay_, now);
    const QDate today = now.date();
    qsizetype at = 0;
    // The periods before the running one feed the past average; if no period holds today, `at`
    // ends at the size and every period counts as past.
    while (at < periods.size() && !(today >= periods[at].start && today < periods[at].end))
        ++at;
    period_ = at < periods.size() ? periods[at] : BillingPeriod{};
    // standing works out its own estimate, with the running call's charge added.
    period_.estimate.reset();
    pastAverage_ = AveragePeriod(periods.first(at));
    summarized_ = true;
}

std::optional<BudgetStanding> BudgetWatch::standing(Currency running, const QDateTime& now) {
    if (!budget_ || !hasLog_)
        return std::nullopt;
    // When the date leaves the cached period (for example, midnight brings in the next start day),
    // it is summed again.
    if (!summarized_ || now.date() >= period_.end || now.date() < period_.start)
        summarize(now);
    BillingPeriod period = period_;
    // The charge is added to a copy, so period_ keeps recorded costs only and each look adds the
    // current charge afresh.
    period.cost += running;
    BudgetStanding result{period.start, period.end,   *budget_,
                          period.cost,  std::nullopt, BudgetState::within};
    if (const auto estimate = EstimateAtEnd(period, now, pastAverage_))
        result.estimate = estimate->cost;
    result.state = StateAgainstBudget(*budget_, result.spent, result.estimate);
    return result;
}

std::optional<BudgetStanding> BudgetWatch::newWarning(Currency running, const QDateTime& now) {
    const std::optional<BudgetStanding> current = standing(running, now);
    if (!current)
        return std::nullopt;
    if (toldPeriod_ != current->periodStart) {
        toldPeriod_ = current->periodStart;
        // On a new period, the told state starts over at within, unless a start-day change just
        // carried it over.
        if (!carryTold_)
            told_ = BudgetState::within;
    }
    // The carry counts for one look only.
    carryTold_ = false;
    // States rank by value, so an equal or milder state is not told twice.
    if (current->state <= told_)
        return std::nullopt;
    told_ = current->state;
    return current;
}

} // namespace dvx
