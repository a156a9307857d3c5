// A budget for each billing period: the running period's cost so far, the call running now
// included, against the budget and against the estimate of its end; each state told once per
// period, and again only when it worsens.
#include "metering/periods/budget_watch.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace dvx;

namespace {

QDateTime At(int month, int day, int hour) {
    return QDateTime(QDate(2026, month, day), QTime(hour, 0), QTimeZone::utc());
}

PeriodSession Call(int month, int day, std::int64_t pence) {
    return {*encodeDate(2026, month, day) + encodeTime(10, 0, 0), 60,
            Currency::fromRaw(pence * 100)};
}

const Currency kBudget = Currency::fromRaw(150000); // £15.00
const PeriodSession kNovember = Call(11, 10, 2000); // the only past period: £20.00

struct Situation {
    const char* what;
    QList<PeriodSession> december;
    std::int64_t runningPence;
    QDateTime now;
    BudgetState state;
    bool estimated;
};

// On 13 December at 06:00, 294 of the month's 744 hours are gone.
TEST(BudgetWatch, ComparesTheCostSoFarAndTheEstimateWithTheBudget) {
    const Situation situations[] = {
        // A day has not yet gone: £5.00 scaled to the month would be £155, but no estimate is
        // given, and a third of the budget is within it.
        {"first day", {Call(12, 1, 500)}, 0, At(12, 1, 12), BudgetState::within, false},
        // £10.00 at that pace, with November's £20.00 for the rest, heads for about £23.36.
        {"estimate over", {Call(12, 2, 1000)}, 0, At(12, 13, 6), BudgetState::overPace, true},
        {"80 % spent", {Call(12, 2, 1200)}, 0, At(12, 13, 6), BudgetState::nearlySpent, true},
        {"spent",
         {Call(12, 2, 1000), Call(12, 3, 500)},
         0,
         At(12, 13, 6),
         BudgetState::spent,
         true},
        // £11.95 recorded and the running call's 5p make £12.00: 80 % of £15.00.
        {"running call", {Call(12, 2, 1195)}, 5, At(12, 13, 6), BudgetState::nearlySpent, true},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        BudgetWatch watch;
        watch.setLog(QList<PeriodSession>{kNovember} + s.december);
        watch.setBudget(kBudget);
        const std::optional<BudgetStanding> standing =
            watch.standing(Currency::fromRaw(s.runningPence * 100), s.now);
        ASSERT_TRUE(standing.has_value());
        EXPECT_EQ(standing->periodStart, QDate(2026, 12, 1));
        EXPECT_EQ(standing->periodEnd, QDate(2027, 1, 1));
        EXPECT_EQ(standing->state, s.state);
        EXPECT_EQ(standing->estimate.has_value(), s.estimated);
    }
}

TEST(BudgetWatch, WithoutPastPeriodsTheEstimateIsThePaceAlone) {
    BudgetWatch watch;
    watch.setLog({Call(12, 2, 500)});
    watch.setBudget(kBudget);
    // £5.00 over 294 of 744 hours: £12.6531 at the end, within £15.00.
    const std::optional<BudgetStanding> standing = watch.standing(Currency(), At(12, 13, 6));
    ASSERT_TRUE(standing.has_value());
    EXPECT_EQ(standing->estimate, Currency::fromRaw(126531));
    EXPECT_EQ(standing->state, BudgetState::within);
}

TEST(BudgetWatch, NoBudgetOrABudgetOfNothingWatchesNothing) {
    for (const std::optional<Currency> budget :
         {std::optional<Currency>(), std::optional(Currency())}) {
        BudgetWatch watch;
        watch.setLog({Call(12, 2, 5000)});
        watch.setBudget(budget);
        EXPECT_FALSE(watch.standing(Currency(), At(12, 13, 6)).has_value());
        EXPECT_FALSE(watch.newWarning(Currency(), At(12, 13, 6)).has_value());
    }
}

TEST(BudgetWatch, TellsEachStateOnceAndAgainOnlyWhenItWorsens) {
    BudgetWatch watch;
    watch.setLog({kNovember, Call(12, 2, 1000)});
    watch.setBudget(kBudget);
    const auto told = [&watch](std::int64_t runningPence, const QDateTime& now) {
        const auto warning = watch.newWarning(Currency::fromRaw(runningPence * 100), now);
        return warning ? std::optional(warning->state) : std::nullopt;
    };
    EXPECT_EQ(told(0, At(12, 13, 6)), BudgetState::overPace);
    EXPECT_EQ(told(0, At(12, 13, 7)), std::nullopt);
    // A larger budget takes effect at once; the state is better, so nothing is told.
    watch.setBudget(Currency::fromRaw(1000000));
    EXPECT_EQ(told(0, At(12, 13, 8)), std::nullopt);
    watch.setBudget(kBudget);
    EXPECT_EQ(told(0, At(12, 13, 9)), std::nullopt); // over pace again: told already
    // Another start day moves the period, but what was told stands.
    watch.setStartDay(2);
    EXPECT_EQ(told(0, At(12, 13, 10)), std::nullopt);
    // A running call of £2.00 brings the period's £10.00 to 80 %.
    EXPECT_EQ(told(200, At(12, 13, 11)), BudgetState::nearlySpent);
    EXPECT_EQ(told(600, At(12, 13, 12)), BudgetState::spent);
    EXPECT_EQ(told(600, At(12, 13, 13)), std::nullopt);
    // A new period starts afresh.
    watch.addRecorded(Call(12, 13, 600));
    EXPECT_EQ(told(0, At(1, 5, 12).addYears(1)), std::nullopt); // within in January so far
}

TEST(BudgetWatch, KeepsWhatWasToldAcrossStarts) {
    BudgetWatch watch;
    watch.setLog({kNovember, Call(12, 2, 1000)});
    watch.setBudget(kBudget);
    watch.setTold(QDate(2026, 12, 1), BudgetState::overPace);
    EXPECT_FALSE(watch.newWarning(Currency(), At(12, 13, 6)).has_value());
}

} // namespace
