/*
 * Exercises the date and time pattern handling of the metering code. PlainDatePattern and
 * PlainTimePattern reduce a locale's strftime-style pattern to a small set of directives,
 * UnknownDirectives lists the directives outside that set, and QtTimeFormat turns a time pattern
 * into a Qt format string. DateTimeText and TimeText write moments with a RegionalSettings, and
 * ParseDateTimeText and ParseTimeText read them back. Most written texts must read back to the
 * same moment, and the reading tests also cover hand-typed variations and texts in older stored
 * forms. The shape helpers build settings with the features of particular locales.
 */
#include "base/conversion_error.h"
#include "metering/date_time_text.h"
#include "metering/pattern_directives.h"
#include "metering/time_pattern.h"

#include <gtest/gtest.h>

using namespace dvx;

namespace {

// encodeTime gives a fraction of a day (18:00 reads back as 0.75 below), so adding it to the
// encoded date gives the moment.
DateTime moment(int y, int mo, int d, int h, int mi, int s) {
    return encodeDate(QDate(y, mo, d)) + encodeTime(h, mi, s);
}

// Dates with abbreviated month names and a time with literal text around it ("kl.").
RegionalSettings norwegianShape() {
    RegionalSettings rs;
    rs.shortDateFormat = PlainDatePattern(QStringLiteral("%d. %b %Y"));
    // This pattern has no seconds and ends in %z. The plain form drops the zone and adds seconds
    // after the minutes with the same dot, giving kl. %H.%M.%S.
    rs.longTimeFormat = PlainTimePattern(QStringLiteral("kl. %H.%M %z"));
    rs.names.abbreviatedMonths = {
        QStringLiteral("jan."),  QStringLiteral("feb."), QStringLiteral("mars"),
        QStringLiteral("april"), QStringLiteral("mai"),  QStringLiteral("juni"),
        QStringLiteral("juli"),  QStringLiteral("aug."), QStringLiteral("sep."),
        QStringLiteral("okt."),  QStringLiteral("nov."), QStringLiteral("des.")};
    // Only December gets a full name, for the lenient case that types the month in full.
    rs.names.months[11] = QStringLiteral("desember");
    return rs;
}

// A 12-hour time with a time zone at its end.
RegionalSettings indianShape() {
    RegionalSettings rs;
    rs.longTimeFormat = PlainTimePattern(QStringLiteral("%I:%M:%S %p %Z"));
    return rs;
}

// Space-padded day and hour.
RegionalSettings bulgarianShape() {
    RegionalSettings rs;
    // %e and %k pad with a blank, and %y becomes a four-digit %Y in the plain form.
    rs.shortDateFormat = PlainDatePattern(QStringLiteral("%e.%m.%y"));
    rs.longTimeFormat = PlainTimePattern(QStringLiteral("%k:%M:%S"));
    return rs;
}

// Weekday names in the date, and the AM/PM word in front of the time.
RegionalSettings chineseShape() {
    RegionalSettings rs;
    rs.shortDateFormat = PlainDatePattern(QStringLiteral("%Y年%m月%d日 %A"));
    rs.longTimeFormat = PlainTimePattern(QStringLiteral("%p %I時%M分%S秒 %Z"));
    rs.amText = QStringLiteral("上午");
    rs.pmText = QStringLiteral("下午");
    // Index 4 counts from Sunday as 0; 10 December 2026, written below, is a Thursday.
    rs.names.weekdays[4] = QStringLiteral("星期四");
    return rs;
}

TEST(PlainPattern, NormalisesTheDirectivesOfTheLocales) {
    struct Case {
        const char* pattern;
        const char* plain;
    };
    // Modifiers stay only where the plain set has them: %-d stays, while %Od, %Ey and %^a lose
    // theirs. %y becomes %Y, %F and %D expand, %h becomes %b and %_d becomes %e. An empty pattern,
    // or one with no date directive, falls back to %d/%m/%Y.
    const Case dates[] = {
        {"%d/%m/%y", "%d/%m/%Y"},
        {"%-d/%-m/%y", "%-d/%-m/%Y"},
        {"%OC%Oy %b %Od %A", "%Y %b %d %A"},
        {"%d/%m/%Ey", "%d/%m/%Y"},
        {"%F", "%Y-%m-%d"},
        {"%D", "%m/%d/%Y"},
        {"%e-%m-%Y", "%e-%m-%Y"},
        {"%a, %Y.eko %bren %da", "%a, %Y.eko %bren %da"},
        {"%^a %h %_d %Y", "%a %b %e %Y"},
        {"", "%d/%m/%Y"},
        {"%H:%M", "%d/%m/%Y"},
    };
    for (const Case& c : dates)
        EXPECT_EQ(PlainDatePattern(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.plain))
            << c.pattern;

    struct TimeCase {
        const char* pattern;
        const char* twelveHour;
        const char* plain;
    };
    // The second field is the locale's 12-hour pattern, which expands %r unless it is empty or
    // itself %r. The zones %Z and %z are dropped. A pattern without seconds gains them after the
    // minutes, and %l:%M also gains %p.
    const TimeCase times[] = {
        {"%T", "", "%H:%M:%S"},
        {"%r", "%I:%M:%S %p %Z", "%I:%M:%S %p"},
        {"%r", "", "%I:%M:%S %p"},
        {"%r", "%r", "%I:%M:%S %p"},
        {"%Z %I:%M:%S %p", "", "%I:%M:%S %p"},
        {"kl. %H.%M %z", "", "kl. %H.%M.%S"},
        {"%R", "", "%H:%M:%S"},
        {"%I:%M %p", "", "%I:%M:%S %p"},
        {"%l:%M", "", "%l:%M:%S %p"},
        {"%k:%M:%S", "", "%k:%M:%S"},
        {"%OI:%OM:%OS %p", "", "%I:%M:%S %p"},
        {"%H時%M分%S秒 %Z", "", "%H時%M分%S秒"},
        {"%p%I.%M.%S %Z", "", "%p%I.%M.%S"},
        {"%H:%M:%S 100%%", "", "%H:%M:%S 100%%"},
        {"", "", "%H:%M:%S"},
    };
    for (const TimeCase& c : times)
        EXPECT_EQ(PlainTimePattern(QString::fromUtf8(c.pattern), QString::fromUtf8(c.twelveHour)),
                  QString::fromUtf8(c.plain))
            << c.pattern;
}

TEST(UnknownDirectives, NamesTheDirectivesTheTableLacks) {
    // %%j is a literal percent followed by j, so it is not a directive; a lone % at the end is not
    // reported either.
    EXPECT_EQ(UnknownDirectives(QStringLiteral("%d/%m/%y %OH %-e %%j")), QStringList());
    EXPECT_EQ(UnknownDirectives(QStringLiteral("%j %d %_U %Ex %")),
              QStringList({QStringLiteral("%j"), QStringLiteral("%_U"), QStringLiteral("%Ex")}));
}

TEST(QtTimeFormat, FollowsTheRegionalLongTime) {
    // Literal text is quoted and an apostrophe is doubled. Added seconds copy the separator before
    // the minutes, even a letter as in %Hh%M, and %P gives the lower-case ap.
    const std::pair<const char*, const char*> cases[] = {
        {"%H:%M:%S", "HH:mm:ss"},
        {"%I:%M:%S %p", "hh:mm:ss AP"},
        {"%l:%M", "h:mm:ss AP"},
        {"%H.%M.%S", "HH.mm.ss"},
        {"", "HH:mm:ss"},
        {"kl. %H.%M %z", "'kl.' HH.mm.ss"},
        {"%k:%M:%S", "H:mm:ss"},
        {"%l:%M:%S %P", "h:mm:ss ap"},
        {"%p %I時%M分%S秒", "AP hh時mm分ss秒"},
        {"%Hh%M", "HH'h'mm'h'ss"},
        {"%H:%M:%S o'clock", "HH:mm:ss 'o''clock'"},
    };
    for (const auto& [pattern, format] : cases)
        EXPECT_EQ(QtTimeFormat(QString::fromUtf8(pattern)), QString::fromUtf8(format)) << pattern;
}

TEST(DateTimeText, WritesEveryShapeOfTheLocales) {
    struct Case {
        RegionalSettings rs;
        DateTime moment;
        const char* text;
    };
    const Case cases[] = {
        {norwegianShape(), moment(2026, 12, 10, 18, 0, 0), "10. des. 2026 kl. 18.00.00"},
        {norwegianShape(), moment(2026, 3, 5, 0, 0, 0), "05. mars 2026"},
        {indianShape(), moment(2026, 12, 10, 18, 0, 0), "10/12/2026 06:00:00 PM"},
        {indianShape(), moment(2026, 12, 10, 0, 0, 1), "10/12/2026 12:00:01 AM"},
        {bulgarianShape(), moment(2026, 3, 5, 6, 7, 8), " 5.03.2026  6:07:08"},
        {bulgarianShape(), moment(2026, 11, 15, 18, 0, 0), "15.11.2026 18:00:00"},
        {chineseShape(), moment(2026, 12, 10, 18, 0, 0), "2026年12月10日 星期四 下午 06時00分00秒"},
    };
    for (const Case& c : cases) {
        const QString text = DateTimeText(c.moment, c.rs);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // Each written text must read back to the moment it came from.
        EXPECT_EQ(ParseDateTimeText(text, c.rs), c.moment) << c.text;
    }
    EXPECT_EQ(TimeText(encodeTime(18, 0, 0), norwegianShape()), QStringLiteral("kl. 18.00.00"));
    EXPECT_EQ(TimeText(encodeTime(6, 0, 0), bulgarianShape()), QStringLiteral(" 6:00:00"));
    EXPECT_EQ(TimeText(encodeTime(18, 0, 0), indianShape()), QStringLiteral("06:00:00 PM"));
}

// Numbers are padded with zeros or blanks, or not at all, as QString::arg and QString::number
// write them.
QString padded(int value, int width) {
    return QStringLiteral("%1|%2|%3")
        .arg(QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(value, width), QString::number(value));
}

TEST(DateTimeText, WritesNumbersAsQtPadsThem) {
    const RegionalSettings rs;
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const QTime time(hour, minute, 59 - minute);
            // Hour 0 and hour 12 are both 12 on a 12-hour clock.
            const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
            // The expected text ends in AM or PM although the pattern has no %p: a 12-hour hour
            // brings the AM/PM word with it.
            EXPECT_EQ(formatTimePattern(QStringLiteral("%H|%_H|%-H %I|%_I|%-I %M|%_M|%-M "
                                                       "%S|%_S|%-S"),
                                        time, rs),
                      QStringList({padded(hour, 2), padded(hour12, 2), padded(minute, 2),
                                   padded(59 - minute, 2)})
                              .join(u' ') +
                          (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM")));
        }
    }
    // Years of one to four digits check that %Y pads to a width of 4, as the day and month pad to
    // 2.
    for (const QDate& date : {QDate(1, 1, 1), QDate(9, 9, 9), QDate(99, 10, 31), QDate(999, 12, 1),
                              QDate(2026, 3, 5), QDate(9999, 12, 31)}) {
        EXPECT_EQ(
            formatDatePattern(QStringLiteral("%d|%e|%-d %m|%_m|%-m %Y|%_Y|%-Y"), date, rs),
            QStringList({padded(date.day(), 2), padded(date.month(), 2), padded(date.year(), 4)})
                .join(u' '));
    }
}

TEST(DateTimeText, ReadsLeniently) {
    struct Case {
        RegionalSettings rs;
        const char* text;
        DateTime moment;
    };
    RegionalSettings weekdayFirst;
    // This is set directly, not through PlainDatePattern, so the weekday directive %A stands in
    // front of the date.
    weekdayFirst.shortDateFormat = QStringLiteral("%A %d %b %Y");
    const Case cases[] = {
        // names, AM/PM words and literal text in any case, and a month in its full form
        {norwegianShape(), "10. DES. 2026 KL. 18.00.00", moment(2026, 12, 10, 18, 0, 0)},
        {norwegianShape(), "10. desember 2026 kl. 18.00.00", moment(2026, 12, 10, 18, 0, 0)},
        {indianShape(), "10/12/2026 06:00:00 pm", moment(2026, 12, 10, 18, 0, 0)},
        // seconds missing with their separator, padding missing, blanks more or fewer
        {norwegianShape(), "10. des. 2026 kl. 18.00", moment(2026, 12, 10, 18, 0, 0)},
        {bulgarianShape(), "5.3.2026 6:07:08", moment(2026, 3, 5, 6, 7, 8)},
        {indianShape(), "10/12/2026   06:00:00PM", moment(2026, 12, 10, 18, 0, 0)},
        // a weekday name or none
        {weekdayFirst, "Thursday 10 Dec 2026", moment(2026, 12, 10, 0, 0, 0)},
        {weekdayFirst, "thu 10 dec 2026 18:00:00", moment(2026, 12, 10, 18, 0, 0)},
        {weekdayFirst, "10 Dec 2026 18:00", moment(2026, 12, 10, 18, 0, 0)},
        // a two-digit year typed by hand
        {RegionalSettings::british(), "10/12/26", moment(2026, 12, 10, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateTimeText(QString::fromUtf8(c.text), c.rs), c.moment) << c.text;
}

// Texts that the program stored before dates and times had one table of directives read as
// they did: unpadded 12-hour hours, a weekday written as nothing; and those whose time zone or
// missing seconds made them unreadable now read too.
TEST(DateTimeText, ReadsTheTextsStoredByEarlierVersions) {
    struct Case {
        RegionalSettings rs;
        const char* text;
        DateTime moment;
    };
    RegionalSettings unpaddedHours;
    unpaddedHours.longTimeFormat = QStringLiteral("%l:%M:%S %p");
    RegionalSettings weekdayBeforeDate;
    weekdayBeforeDate.shortDateFormat = QStringLiteral("%a، %d-%m-%Y");
    const Case cases[] = {
        {unpaddedHours, "10/12/2026 6:00:00 PM", moment(2026, 12, 10, 18, 0, 0)},
        {weekdayBeforeDate, "، 10-12-2026 18:00:00", moment(2026, 12, 10, 18, 0, 0)},
        {chineseShape(), "2026年12月10日  18:00:00", moment(2026, 12, 10, 18, 0, 0)},
        {indianShape(), "10/12/2026 06:00:00 PM ", moment(2026, 12, 10, 18, 0, 0)},
        {norwegianShape(), "10.  2026", -1},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // A negative moment marks a text that must be refused with ConversionError.
        if (c.moment < 0)
            EXPECT_THROW(ParseDateTimeText(text, c.rs), ConversionError) << c.text;
        else
            EXPECT_EQ(ParseDateTimeText(text, c.rs), c.moment) << c.text;
    }
    // 18:00 is 0.75 of a day; the trailing blank and the missing seconds are accepted.
    EXPECT_EQ(ParseTimeText(QStringLiteral("kl. 18.00 "), norwegianShape()), 0.75);
    EXPECT_EQ(ParseTimeText(QStringLiteral("06:00:00 PM "), indianShape()), 0.75);
    EXPECT_EQ(ParseTimeText(QStringLiteral("6:00:00 PM"), unpaddedHours), 0.75);
    // A space-padded hour was once written as nothing (":00:00"), which read as midnight: such
    // a time is refused now rather than silently wrong.
    EXPECT_THROW(ParseTimeText(QStringLiteral(":00:00"), bulgarianShape()), ConversionError);
}

} // namespace
