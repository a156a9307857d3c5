#pragma once

#include "metering/currency.h"
#include "metering/periods/billing_period.h"
#include "metering/regional_settings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QChart;

namespace dvx {

// How many periods the chart of periods shows, the latest ones.
inline constexpr int kChartedPeriods = 24;

// Draws the cost of the last periods as bars, oldest on the left, each named by the month and
// year it starts in; the running period's estimate stands apart on top of its cost, in a colour
// of its own. Returns what the chart shows in words, for a screen reader: the costliest period
// and where the running one is heading. A budget per period is drawn as a line across the bars.
QString ShowPeriodCosts(QChart& chart, const QList<BillingPeriod>& periods,
                        const RegionalSettings& regional,
                        std::optional<Currency> budget = std::nullopt);
// Draws the cost of each day of a period, starting with `first`. Returns what it shows in words:
// the costliest day.
QString ShowDailyCosts(QChart& chart, const QList<Currency>& costs, QDate first,
                       const RegionalSettings& regional);

} // namespace dvx
