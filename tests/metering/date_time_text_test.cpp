/*
 * Tests how moments become day numbers, counted from 30 December 1899 with the time of day as a
 * fraction, and how they are written and read in regional formats. `moment` adds a date's day
 * count to a time's fraction. `americanSettings` gives a month-first, twelve-hour format beside
 * the British one. The tests compare the day counts with Qt's calendar, check that writing and
 * then reading gives back the same moment, and check that bad texts raise a `ConversionError` with
 * a fixed message.
 */
#include "base/conversion_error.h"
#include "metering/date_time_text.h"

#include <gtest/gtest.h>

using namespace dvx;

namespace {

// The date is a whole number of days and the time a fraction below one, so their sum is one
// moment: 2000-01-01 12:00 gives 36526 + 0.5 = 36526.5.
DateTime moment(int y, int mo, int d, int h, int mi, int s) {
    return encodeDate(QDate(y, mo, d)) + encodeTime(h, mi, s);
}

// Only these two formats are set; every other field keeps the default of `RegionalSettings`.
RegionalSettings americanSettings() {
    RegionalSettings rs;
    rs.shortDateFormat = QStringLiteral("%m/%d/%Y");
    rs.longTimeFormat = QStringLiteral("%I:%M:%S %p");
    return rs;
}

TEST(DateTime, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(encodeDate(QDate(1899, 12, 30)), 0.0);
    // Two days to reach 1900, then 100 years of 365 days plus 24 leap days, give 36526.
    EXPECT_EQ(encodeDate(QDate(2000, 1, 1)), 36526.0);
    EXPECT_EQ(encodeTime(12, 0, 0), 0.5);
    EXPECT_EQ(weekdayOf(encodeDate(QDate(2026, 12, 10))), 5); // a Thursday
    EXPECT_EQ(weekdayOf(encodeDate(QDate(2026, 12, 13))), 1); // a Sunday
    EXPECT_EQ(timeOf(moment(2026, 1, 2, 23, 59, 59)), QTime(23, 59, 59));
}

// Every day of the years 1 to 9999, and the numbers around them that name no day.
TEST(DateTime, CountsTheDaysOfDatesGivenAsNumbersAsQtDoes) {
    int mismatches = 0;
    std::string first;
    // Each range runs one past its ends, so year 0, month 13, day 32 and the like are tried; they
    // must give no value.
    for (int year = -1; year <= 10000; ++year) {
        for (int month = -1; month <= 13; ++month) {
            for (int day = -1; day <= 32; ++day) {
                const QDate date(year, month, day);
                // Only years 1 to 9999 count as shown, even where QDate accepts others, such as
                // year -1.
                const bool shown = date.isValid() && year >= 1 && year <= 9999;
                const auto counted = encodeDate(year, month, day);
                // A date matches when both sides agree on whether it exists and, where it does, on
                // its day count.
                if (counted.has_value() == shown && (!shown || *counted == encodeDate(date)))
                    continue;
                if (mismatches++ == 0)
                    first = std::to_string(year) + "-" + std::to_string(month) + "-" +
                            std::to_string(day);
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "the first at " << first;
}

TEST(DateTimeText, LeavesOutTheTimeAtExactlyMidnight) {
    const RegionalSettings uk = RegionalSettings::british();
    EXPECT_EQ(DateTimeText(moment(2026, 12, 10, 9, 5, 7), uk),
              QStringLiteral("10/12/2026 09:05:07"));
    // A moment of exactly midnight is written as the date alone; one second later the time comes
    // back.
    EXPECT_EQ(DateTimeText(moment(2026, 12, 10, 0, 0, 0), uk), QStringLiteral("10/12/2026"));
    EXPECT_EQ(DateTimeText(moment(2026, 12, 10, 0, 0, 1), uk),
              QStringLiteral("10/12/2026 00:00:01"));
    EXPECT_EQ(DateTimeText(moment(2026, 3, 4, 13, 0, 0), americanSettings()),
              QStringLiteral("03/04/2026 01:00:00 PM"));
}

TEST(DateTimeText, ReadsBackWhatItWrites) {
    for (const RegionalSettings& rs : {RegionalSettings::british(), americanSettings()}) {
        // In the American format 00:30 is written as 12:30:00 AM, and midnight is written as the
        // date alone; both must read back.
        for (DateTime m : {moment(2026, 12, 10, 9, 5, 7), moment(1999, 1, 31, 0, 0, 0),
                           moment(2030, 6, 15, 12, 0, 0), moment(2030, 6, 15, 0, 30, 0)}) {
            const QString text = DateTimeText(m, rs);
            EXPECT_EQ(ParseDateTimeText(text, rs), m) << qPrintable(text);
        }
    }
}

TEST(DateTimeText, RefusesTextsThatAreNoMoment) {
    const RegionalSettings uk = RegionalSettings::british();
    // These are an empty text, a day February lacks, hour 25, no date at all, and junk after a
    // valid date.
    for (const char* text :
         {"", "31/02/2026", "10/12/2026 25:00:00", "yesterday", "10/12/2026 x"}) {
        try {
            ParseDateTimeText(QString::fromUtf8(text), uk);
            ADD_FAILURE() << text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid date and time").arg(text));
        }
    }
}

TEST(TimeText, WritesAndReadsTimesOfDay) {
    const RegionalSettings uk = RegionalSettings::british();
    EXPECT_EQ(TimeText(encodeTime(18, 0, 0), uk), QStringLiteral("18:00:00"));
    EXPECT_EQ(TimeText(encodeTime(18, 0, 0), americanSettings()), QStringLiteral("06:00:00 PM"));
    EXPECT_EQ(ParseTimeText(QStringLiteral("18:00:00"), uk), encodeTime(18, 0, 0));
    // The seconds may be left out, and the hour may have a single digit.
    EXPECT_EQ(ParseTimeText(QStringLiteral("8:00"), uk), encodeTime(8, 0, 0));
    // 18:00 is three quarters of a day; 12:00:00 am is midnight, 0.0, and the marker is read in
    // lower case.
    EXPECT_EQ(ParseTimeText(QStringLiteral("06:00:00 PM"), americanSettings()), 0.75);
    EXPECT_EQ(ParseTimeText(QStringLiteral("12:00:00 am"), americanSettings()), 0.0);
}

TEST(TimeText, RefusesAnythingButATimeOfDay) {
    // Hours stop at 23 and minutes at 59, so 24:00:00 and 12:60:00 are refused.
    for (const char* text : {"", "24:00:00", "12:60:00", "noon", "1a2"}) {
        try {
            ParseTimeText(QString::fromUtf8(text), RegionalSettings::british());
            ADD_FAILURE() << text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' is not a valid time").arg(text));
        }
    }
}

TEST(RegionalSettings, ReadFromTheProcessLocaleGiveFourDigitYears) {
    const RegionalSettings rs = RegionalSettings::fromProcessLocale();
    // `%y` would write a two-digit year.
    EXPECT_FALSE(rs.shortDateFormat.contains(QStringLiteral("%y")));
    EXPECT_FALSE(rs.decimalSeparator.isEmpty());
    const DateTime m = moment(2026, 12, 10, 9, 5, 7);
    EXPECT_EQ(ParseDateTimeText(DateTimeText(m, rs), rs), m);
}

} // namespace
