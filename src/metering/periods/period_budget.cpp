/*
 * Decides a budget state from the cost so far and the estimate, and words a standing for the user.
 * StateAgainstBudget tests the worst state first, so a spent budget outranks nearly spent, and
 * nearly spent outranks over pace. Both text functions choose their wording by the state that the
 * standing carries.
 */
#include "metering/periods/period_budget.h"

#include "metering/money_text.h"

namespace dvx {

BudgetState StateAgainstBudget(Currency budget, Currency spent, std::optional<Currency> estimate) {
    if (spent >= budget)
        return BudgetState::spent;
    // Compared in whole ten-thousandths, widened so that no amount overflows.
    if (static_cast<__int128>(spent.raw()) * 100 >=
        static_cast<__int128>(budget.raw()) * kNearlySpentPercent)
        return BudgetState::nearlySpent;
    // Only an estimate strictly above the budget counts: with a budget of 10.00, spending 7.99 and
    // an estimate of exactly 10.00 stay within.
    if (estimate && *estimate > budget)
        return BudgetState::overPace;
    return BudgetState::within;
}

QString BudgetWarningText(const BudgetStanding& standing, const RegionalSettings& regional) {
    const QString budget = MoneyText(standing.budget, regional);
    const QString spent = MoneyText(standing.spent, regional);
    switch (standing.state) {
    // If no estimate is present, the spent amount stands in its place.
    case BudgetState::overPace:
        return QStringLiteral(
                   "At this pace this period's calls will cost %1, over your budget of %2")
            .arg(MoneyText(standing.estimate.value_or(standing.spent), regional), budget);
    case BudgetState::nearlySpent:
        return QStringLiteral("This period's calls have cost %1, %2% of your budget of %3")
            .arg(spent)
            .arg(kNearlySpentPercent)
            .arg(budget);
    case BudgetState::spent:
        return QStringLiteral("This period's calls have cost %1: your budget of %2 is spent")
            .arg(spent, budget);
    case BudgetState::within:
        // Within has no warning, so it falls through to the empty text.
        break;
    }
    return {};
}

QString BudgetStateText(const BudgetStanding& standing, const RegionalSettings& regional) {
    if (standing.state != BudgetState::within)
        return BudgetWarningText(standing, regional);
    const QString budget = MoneyText(standing.budget, regional);
    // Before the period has run a day there is no estimate, so only the amount spent so far is
    // shown.
    if (!standing.estimate)
        return QStringLiteral("%1 of your budget of %2 spent so far")
            .arg(MoneyText(standing.spent, regional), budget);
    return QStringLiteral("Within your budget of %1: %2 spent, heading for %3")
        .arg(budget, MoneyText(standing.spent, regional), MoneyText(*standing.estimate, regional));
}

} // namespace dvx
