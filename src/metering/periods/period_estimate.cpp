#include "metering/periods/period_estimate.h"

#include "metering/rounding.h"

#include <QTimeZone>

namespace dvx {

namespace {

using Wide = __int128;

qint64 MidnightOf(QDate day, const QDateTime& now) {
    return QDateTime(day, QTime(0, 0), now.timeZone()).toMSecsSinceEpoch();
}

// The blend for one figure, in whole seconds of the clock: held x length / gone weighted by
// gone, (held + average x left / length) weighted by left, over the length; that is
// (held x (length + left) x length + average x left x left) / length^2.
std::int64_t Blend(std::int64_t held, std::optional<std::int64_t> average, Wide gone, Wide left) {
    const Wide length = gone + left;
    if (!average)
        return divideWideHalfEven(Wide(held) * length, gone);
    return divideWideHalfEven(Wide(held) * (length + left) * length + Wide(*average) * left * left,
                              length * length);
}

} // namespace

std::optional<PeriodEstimate> EstimateAtEnd(const BillingPeriod& period, const QDateTime& now,
                                            const std::optional<PeriodEstimate>& pastAverage) {
    const qint64 begins = MidnightOf(period.start, now);
    const qint64 ends = MidnightOf(period.end, now);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    if (nowMs - begins < kLeastRunForEstimateMs)
        return std::nullopt;
    if (nowMs >= ends)
        return PeriodEstimate{period.seconds, period.cost};
    // Whole seconds are fine enough for a month, and keep the products in range.
    const Wide gone = (nowMs - begins) / 1000;
    const Wide left = (ends - nowMs) / 1000;
    const auto averageOf = [&pastAverage](auto figure) -> std::optional<std::int64_t> {
        if (!pastAverage)
            return std::nullopt;
        return figure(*pastAverage);
    };
    return PeriodEstimate{
        Blend(period.seconds, averageOf([](const PeriodEstimate& p) { return p.seconds; }), gone,
              left),
        Currency::fromRaw(Blend(period.cost.raw(),
                                averageOf([](const PeriodEstimate& p) { return p.cost.raw(); }),
                                gone, left))};
}

} // namespace dvx
