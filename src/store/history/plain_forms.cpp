/*
 * Builds the locale-free texts that CSV and JSON read: ISO dates, ISO date-times with and without
 * a UTC offset, and plain two-decimal amounts. Both date-time forms use DayAndSecond, which splits
 * a fractional-day DateTime into a whole day and a rounded second of that day. IsoMomentText then
 * finds the offset by placing that wall-clock time in the local time zone.
 */
#include "store/history/plain_forms.h"

#include "metering/rounding.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace dvx {

namespace {

// Pads with leading zeros up to the width but never cuts, so a year of 12345 stays five digits.
void AppendDigits(QString& text, int value, int width) {
    text.append(QString::number(value).rightJustified(width, QLatin1Char('0')));
}

} // namespace

QString IsoDateText(QDate day) {
    QString text;
    text.reserve(10);
    AppendDigits(text, day.year(), 4);
    text.append(QLatin1Char('-'));
    AppendDigits(text, day.month(), 2);
    text.append(QLatin1Char('-'));
    AppendDigits(text, day.day(), 2);
    return text;
}

namespace {

// Whole seconds of the moment, as the stored texts hold them: its day and its second of the day.
std::pair<qint64, qint64> DayAndSecond(DateTime moment) {
    // floor rounds negative moments down as well, so the second of the day is never negative.
    const double days = std::floor(moment);
    qint64 seconds = std::llround((moment - days) * kSecondsPerDay);
    qint64 day = static_cast<qint64>(days);
    // Rounding a moment just before midnight can reach a whole day. A fraction of 0.999999999
    // gives 86400 seconds, which becomes second 0 of the next day, so the hour never reads 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    return {day, seconds};
}

} // namespace

QString IsoDateTimeText(DateTime moment) {
    const auto [day, seconds] = DayAndSecond(moment);
    QString text = IsoDateText(dateOf(static_cast<DateTime>(day)));
    text.append(QLatin1Char('T'));
    AppendDigits(text, static_cast<int>(seconds / 3600), 2);
    text.append(QLatin1Char(':'));
    AppendDigits(text, static_cast<int>(seconds / 60 % 60), 2);
    text.append(QLatin1Char(':'));
    AppendDigits(text, static_cast<int>(seconds % 60), 2);
    return text;
}

QString IsoMomentText(DateTime moment) {
    const auto [day, seconds] = DayAndSecond(moment);
    const QDateTime local(dateOf(static_cast<DateTime>(day)),
                          QTime(0, 0).addSecs(static_cast<int>(seconds)), Qt::LocalTime);
    // A zero offset gets '+', as in "+00:00"; an offset of -16200 seconds gives 270 minutes and
    // "-04:30".
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    QString text = IsoDateTimeText(moment);
    text.append(QLatin1Char(offset < 0 ? '-' : '+'));
    AppendDigits(text, minutes / 60, 2);
    text.append(QLatin1Char(':'));
    AppendDigits(text, minutes % 60, 2);
    return text;
}

QString PlainAmountText(Currency amount) {
    // The raw value is rounded to whole cents first, with halves to even, and only then split into
    // sign and magnitude. So -5 cents writes "-0.05", and an amount that rounds to zero writes
    // "0.00" with no sign.
    const std::int64_t cents = divideHalfEven(amount.raw(), Currency::kScale / 100);
    const std::uint64_t magnitude = magnitudeOf(cents);
    QString text = cents < 0 ? QStringLiteral("-") : QString();
    text.append(QString::number(magnitude / 100));
    text.append(QLatin1Char('.'));
    text.append(QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0')));
    return text;
}

} // namespace dvx
