/*
 * Groups metering sessions into billing periods that begin on a chosen day of each month. Each
 * period is numbered as a month count, so finding a day's period and its start is plain
 * arithmetic. Sessions are summed per calendar day in SessionDays, then each day is added to its
 * period. The running period gets an estimate from the average of the periods before it.
 */
#include "metering/periods/billing_period.h"

#include "metering/periods/period_estimate.h"
#include "metering/rounding.h"

#include <algorithm>

namespace dvx {

namespace {

// Periods are counted as months since year 0: the period starting on the start day of month m
// of year y is y * 12 + m - 1.
int MonthCount(int year, int month) {
    return year * 12 + month - 1;
}

int PeriodIndexOf(QDate day, int startDay) {
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    const int index = MonthCount(year, month);
    // A day before the start day belongs to the previous month's period. With start day 15, 10
    // March 2024 gives index 24289, whose start is 15 February 2024.
    return dayOfMonth >= startDay ? index : index - 1;
}

QDate PeriodStartAt(int index, int startDay) {
    // Floor division keeps negative indices in the right year: index -1 gives year -1, month 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return QDate(year, index - year * 12 + 1, startDay);
}

} // namespace

bool IsPeriodStartDay(int day) {
    return day >= kFirstPeriodStartDay && day <= kLastPeriodStartDay;
}

QDate PeriodStartOf(QDate day, int startDay) {
    return PeriodStartAt(PeriodIndexOf(day, startDay), startDay);
}

// The average seconds and cost of whole periods, to the nearest; nothing without any.
std::optional<PeriodEstimate> AveragePeriod(const QList<BillingPeriod>& periods) {
    if (periods.isEmpty())
        return std::nullopt;
    std::int64_t seconds = 0;
    Currency cost;
    for (const BillingPeriod& period : periods) {
        seconds += period.seconds;
        cost += period.cost;
    }
    const std::int64_t count = periods.size();
    return PeriodEstimate{divideHalfEven(seconds, count),
                          Currency::fromRaw(divideHalfEven(cost.raw(), count))};
}

void SessionDays::add(const PeriodSession& session) {
    // A session counts wholly on the day it started, whatever its length.
    Totals& day = days_[dateOf(session.start).toJulianDay()];
    ++day.calls;
    day.seconds += session.seconds;
    day.cost += session.cost;
}

QList<BillingPeriod> BillingPeriods(const QList<PeriodSession>& sessions, int startDay,
                                    const QDateTime& now) {
    SessionDays days;
    for (const PeriodSession& session : sessions)
        days.add(session);
    return BillingPeriodsOfDays(days, startDay, now);
}

QList<BillingPeriod> BillingPeriodsOfDays(const SessionDays& days, int startDay,
                                          const QDateTime& now) {
    // With no sessions there is no list, not even the running period.
    if (days.isEmpty())
        return {};
    const auto indexOf = [startDay](qint64 julianDay) {
        return PeriodIndexOf(QDate::fromJulianDay(julianDay), startDay);
    };
    const int running = PeriodIndexOf(now.date(), startDay);
    // The days come in order, and so do their periods.
    const int first = indexOf(days.days().begin()->first);
    // Reaching at least the running period lists every period up to now, including empty ones.
    const int last = std::max(running, indexOf(days.days().rbegin()->first));

    QList<BillingPeriod> periods(last - first + 1);
    for (int index = first; index <= last; ++index) {
        BillingPeriod& period = periods[index - first];
        period.start = PeriodStartAt(index, startDay);
        period.end = PeriodStartAt(index + 1, startDay);
    }
    for (const auto& [day, totals] : days.days()) {
        BillingPeriod& period = periods[indexOf(day) - first];
        period.calls += totals.calls;
        period.seconds += totals.seconds;
        period.cost += totals.cost;
    }
    // This runs only when now is not earlier than the first period. The average covers every
    // period before the running one, and empty periods count as zero.
    if (running >= first) {
        BillingPeriod& period = periods[running - first];
        period.estimate = EstimateAtEnd(period, now, AveragePeriod(periods.first(running - first)));
    }
    return periods;
}

} // namespace dvx
