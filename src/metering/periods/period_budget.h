#pragma once

#include "metering/currency.h"
#include "metering/periods/billing_period.h"
#include "metering/regional_settings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace dvx {

// How the running period stands against its budget, from better to worse: the later states
// outrank the earlier ones, and a user is told of each only when it is worse than any told
// before in the same period.
enum class BudgetState { within = 0, overPace = 1, nearlySpent = 2, spent = 3 };

// The share of the budget spent at which the user is warned that little is left.
inline constexpr int kNearlySpentPercent = 80;

// The running period against its budget: what it has cost so far (the call running now
// included), what it is heading for, and the state that follows.
struct BudgetStanding {
    QDate periodStart;
    QDate periodEnd;
    Currency budget;
    Currency spent;
    std::optional<Currency> estimate;
    BudgetState state = BudgetState::within;

    bool operator==(const BudgetStanding&) const = default;
};

// The state of a cost so far and an estimate against a budget above nothing: spent when the
// cost reaches the budget, nearly spent at 80 % of it, over pace when the estimate goes beyond
// it, else within.
BudgetState StateAgainstBudget(Currency budget, Currency spent, std::optional<Currency> estimate);

// What the user is told of a state, in money texts of `regional`; empty for within.
QString BudgetWarningText(const BudgetStanding& standing, const RegionalSettings& regional);
// The state in words, as History shows it.
QString BudgetStateText(const BudgetStanding& standing, const RegionalSettings& regional);

} // namespace dvx
