#pragma once

#include "metering/periods/period_budget.h"
#include "metering/regional_settings.h"
#include "store/history/history_export.h"

#include <QString>
#include <optional>

namespace dvx {

// The running period against its budget for people (lines in their locale), spreadsheets (CSV
// with a header row) or scripts (a JSON object); the keys are
//   start, end, budget, spent, estimate, state
// with the state one of within, over-pace, nearly-spent and spent, and the estimate empty (null)
// until the period has run long enough to have one. Without a budget: a line that says so, a
// header alone, or null.
QString BudgetText(const std::optional<BudgetStanding>& standing, ExportFormat format,
                   const RegionalSettings& regional);

// The state's name in CSV and JSON.
QString BudgetStateName(BudgetState state);

} // namespace dvx
