#pragma once

#include "metering/periods/billing_period.h"

#include <QDateTime>
#include <optional>

namespace dvx {

// How long a period must have run before its pace says anything about its end: before that a
// call or two would be scaled up to absurd figures.
inline constexpr qint64 kLeastRunForEstimateMs = 24 * 3600 * 1000;

// The running period's seconds and cost at its end, with the time measured on the clock (a
// summer-time change makes a day of 23 or 25 hours). Nothing until the period has run a day.
// Then, without past periods, what it holds scaled to its whole length; with them, a blend that
// leans on the past at first and on the period's own pace as it goes on: the scaled figure
// weighted by the time gone, and what it holds plus the past average's share of the time left
// weighted by the time left. No amount passes through floating point.
std::optional<PeriodEstimate> EstimateAtEnd(const BillingPeriod& period, const QDateTime& now,
                                            const std::optional<PeriodEstimate>& pastAverage);

} // namespace dvx
