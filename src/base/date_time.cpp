/*
 * Converts between Qt dates and times and the DateTime double, whose whole part counts days from
 * 1899-12-30. Dates are encoded through Julian day numbers or std::chrono. Moments are decoded
 * through split, so that the date and the time of one moment agree after rounding.
 */
#include "base/date_time.h"

#include <chrono>
#include <cmath>

namespace dvx {

namespace {

constexpr qint64 kMillisecondsPerDay = 86400000;

// The Julian day of 1899-12-30, day 0.
constexpr qint64 kEpochJulianDay = 2415019;
// The days from 1899-12-30 to 1970-01-01, where the calendar of the standard library counts from.
constexpr int kDaysBefore1970 = 25569;

// Splits a moment into whole days and the milliseconds of its day, rounding to the millisecond.
void split(DateTime moment, qint64& days, qint64& milliseconds) {
    // Floor, not truncation, keeps the milliseconds nonnegative before day 0. For example, -0.25
    // gives days -1 and 64800000 ms.
    const double wholeDays = std::floor(moment);
    days = static_cast<qint64>(wholeDays);
    milliseconds = std::llround((moment - wholeDays) * kMillisecondsPerDay);
    // Rounding can reach a whole day, as with a fraction of 0.9999999999. That day is carried over
    // so the time stays below midnight.
    if (milliseconds >= kMillisecondsPerDay) {
        milliseconds -= kMillisecondsPerDay;
        ++days;
    }
}

} // namespace

DateTime encodeDate(const QDate& date) {
    // 1899-12-30 gives 0.
    return static_cast<double>(date.toJulianDay() - kEpochJulianDay);
}

std::optional<DateTime> encodeDate(int year, int month, int day) {
    // This check is coarse; date.ok() below rejects dates such as February 30.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok())
        return std::nullopt;
    // sys_days counts from 1970-01-01, which is day 25569 here.
    return static_cast<double>(std::chrono::sys_days(date).time_since_epoch().count() +
                               kDaysBefore1970);
}

DateTime encodeTime(int hour, int minute, int second, int millisecond) {
    // Summing whole milliseconds first makes equal times give identical doubles.
    const qint64 ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return static_cast<double>(ms) / kMillisecondsPerDay;
}

DateTime encodeTime(const QTime& time) {
    return encodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

DateTime encodeDateTime(const QDateTime& local) {
    return encodeDate(local.date()) + encodeTime(local.time());
}

QDate dateOf(DateTime moment) {
    qint64 days = 0;
    qint64 ms = 0;
    split(moment, days, ms);
    return QDate::fromJulianDay(kEpochJulianDay + days);
}

QTime timeOf(DateTime moment) {
    qint64 days = 0;
    qint64 ms = 0;
    split(moment, days, ms);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

DateTime timeOfDay(DateTime moment) {
    return encodeTime(timeOf(moment));
}

// Sunday's 7 becomes 1, Monday's 1 becomes 2 and Saturday's 6 becomes 7.
int weekdayOf(DateTime moment) {
    // Qt numbers Monday = 1 .. Sunday = 7.
    return dateOf(moment).dayOfWeek() % 7 + 1;
}

} // namespace dvx
