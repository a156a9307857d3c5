// The running period's estimate: none before it has run a day; linear in the time gone, measured
// on the clock, when there are no past periods; leaning on their average at first when there are.
#include "metering/periods/billing_period.h"
#include "metering/periods/period_estimate.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace dvx;

namespace {

BillingPeriod Period(QDate start, std::int64_t seconds, std::int64_t cents) {
    return {start, start.addMonths(1), 1, seconds, Currency::fromRaw(cents * 100), {}};
}

TEST(PeriodEstimate, ScalesWhatThePeriodHoldsToItsWholeLength) {
    const BillingPeriod april = Period(QDate(2026, 4, 1), 600, 300);
    const QTimeZone utc(QTimeZone::utc());
    const struct {
        const char* what;
        QDateTime now;
        std::optional<PeriodEstimate> expected;
    } cases[] = {
        {"not begun yet", QDateTime(QDate(2026, 4, 1), QTime(0, 0), utc), std::nullopt},
        // A second in, a 5p call would be scaled to millions.
        {"a second in", QDateTime(QDate(2026, 4, 1), QTime(0, 0, 1), utc), std::nullopt},
        {"an hour short of a day", QDateTime(QDate(2026, 4, 1), QTime(23, 0), utc), std::nullopt},
        {"a day gone", QDateTime(QDate(2026, 4, 2), QTime(0, 0), utc),
         PeriodEstimate{18000, Currency::fromRaw(900000)}},
        {"a third gone", QDateTime(QDate(2026, 4, 11), QTime(0, 0), utc),
         PeriodEstimate{1800, Currency::fromRaw(90000)}},
        {"half gone", QDateTime(QDate(2026, 4, 16), QTime(0, 0), utc),
         PeriodEstimate{1200, Currency::fromRaw(60000)}},
        // 600 s and 3.00 over 29/30 of the month: 620.69 s and 3.1034..., to the nearest.
        {"a day left", QDateTime(QDate(2026, 4, 30), QTime(0, 0), utc),
         PeriodEstimate{621, Currency::fromRaw(31034)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EstimateAtEnd(april, c.now, std::nullopt), c.expected);
    }
}

// Past periods averaged 3000 s and £2.00. Ten days into April's thirty, 600 s and £3.00 are held:
// the pace alone says 1800 s and £9.00; what is held plus the average's share of the twenty days
// left says 600 + 2000 = 2600 s and £3.00 + £1.3333 = £4.3333. Weighted 10 to 20: 2333.33 s and
// £5.8889. One day in, the average weighs 29 to 1: (18000 + 29 x 3500) / 30 = 3983.33 s.
TEST(PeriodEstimate, LeansOnThePastAverageEarlyAndOnThePaceLate) {
    const BillingPeriod april = Period(QDate(2026, 4, 1), 600, 300);
    const PeriodEstimate past{3000, Currency::fromRaw(20000)};
    const QTimeZone utc(QTimeZone::utc());
    EXPECT_EQ(EstimateAtEnd(april, QDateTime(QDate(2026, 4, 11), QTime(0, 0), utc), past),
              (PeriodEstimate{2333, Currency::fromRaw(58889)}));
    EXPECT_EQ(EstimateAtEnd(april, QDateTime(QDate(2026, 4, 2), QTime(0, 0), utc), past)->seconds,
              3983);
    EXPECT_EQ(EstimateAtEnd(april, QDateTime(QDate(2026, 4, 1), QTime(1, 0), utc), past),
              std::nullopt);
}

TEST(PeriodEstimate, CountsTheHoursOfASummerTimeChange) {
    const QTimeZone london("Europe/London");
    if (!london.isValid())
        GTEST_SKIP() << "the time zone Europe/London is not known on this machine";
    // Summer time starts on 29 March 2026: March has 743 hours. By 00:00 on the 30th, 695 of them
    // are gone (29 days less the hour skipped), not 696.
    const BillingPeriod march = Period(QDate(2026, 3, 1), 695, 69500);
    const std::optional<PeriodEstimate> estimate =
        EstimateAtEnd(march, QDateTime(QDate(2026, 3, 30), QTime(0, 0), london), std::nullopt);
    ASSERT_TRUE(estimate.has_value());
    EXPECT_EQ(estimate->seconds, 743);
    EXPECT_EQ(estimate->cost, Currency::fromRaw(7430000));
    // The same through the periods of a log, with the now in that zone.
    const QList<BillingPeriod> periods =
        BillingPeriods({{*encodeDate(2026, 3, 2), 695, Currency::fromRaw(6950000)}}, 1,
                       QDateTime(QDate(2026, 3, 30), QTime(0, 0), london));
    ASSERT_EQ(periods.size(), 1);
    EXPECT_EQ(periods[0].estimate, estimate);
}

// January held one call of 60 s and 5p, February none: they average 30 s and 2.5p. On 10 March
// at 09:00, 225 of March's 744 hours are gone and 519 left: an empty March comes to the average's
// share of the time left, squared as the blend weighs it: 30 x 519^2 / 744^2 = 14.6 s, and
// 250 x 0.48662 = 121.66 ten-thousandths.
TEST(PeriodEstimate, AnEmptyRunningPeriodLeansOnThePastPeriods) {
    const QList<BillingPeriod> periods =
        BillingPeriods({{*encodeDate(2026, 1, 5), 60, Currency::fromRaw(500)}}, 1,
                       QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()));
    ASSERT_EQ(periods.size(), 3);
    EXPECT_EQ(periods.last().estimate, (PeriodEstimate{15, Currency::fromRaw(122)}));
}

} // namespace
