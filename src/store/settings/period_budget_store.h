#pragma once

#include "metering/currency.h"
#include "metering/periods/period_budget.h"
#include "metering/regional_settings.h"
#include "store/registry/hive.h"

#include <QDate>
#include <QString>
#include <optional>

namespace dvx {

// The budget of a billing period, kept beside PeriodStartDay under the product key as the string
// value PeriodBudget: a money text in the hive's format. Missing, empty, zero or not an amount:
// no budget. Read without creating or changing anything.
std::optional<Currency> ReadPeriodBudget(Hive& hive, const RegionalSettings& format);
// Writes the budget, or removes the value for none. Whether it failed.
bool WritePeriodBudget(Hive& hive, std::optional<Currency> budget, const RegionalSettings& format);

// The worst budget state the user was told of, and the period it was told in, kept as the string
// value PeriodBudgetTold ("2026-12-01 2"), so that a new start does not tell it again.
struct BudgetTold {
    QDate period;
    BudgetState state = BudgetState::within;
};
std::optional<BudgetTold> ReadBudgetTold(Hive& hive);
bool WriteBudgetTold(Hive& hive, const BudgetTold& told);

extern const QString kPeriodBudgetValue;
extern const QString kBudgetToldValue;

} // namespace dvx
