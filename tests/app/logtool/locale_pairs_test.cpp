// A hive written under one locale and read under another: by the program's readers in code and by
// dorvantix-log run as a script runs it. Every moment and amount comes back as it was written,
// with the hive's own currency, whatever the reader's locale.
#include "metering/date_time_text.h"
#include "metering/money_text.h"
#include "store/history/session_history.h"
#include "store/settings/store_keys.h"
#include "store/textformat/hive_text_format.h"
#include "store/textformat/recorded_text_format.h"
#include "support/store_hive.h"

#include <QDateTime>
#include <QProcess>
#include <gtest/gtest.h>

using namespace dvx;
using dvx::test::StoreHive;

namespace {

const char* const kLocales[] = {"en_GB.UTF-8", "en_US.UTF-8", "de_DE.UTF-8",
                                "fr_FR.UTF-8", "fa_IR.UTF-8", "ar_EG.UTF-8",
                                "hi_IN.UTF-8", "C.UTF-8",     "POSIX"};

// The calls as they happened: days above and below 12, an afternoon, amounts over a thousand.
struct Call {
    QDateTime start;
    std::int32_t seconds;
    std::int64_t chargeRaw; // ten-thousandths
};
const Call kCalls[] = {
    {QDateTime(QDate(2026, 1, 13), QTime(10, 0, 0)), 65, 500},
    {QDateTime(QDate(2026, 11, 12), QTime(15, 37, 12)), 3600, 123450000},
    {QDateTime(QDate(2026, 3, 4), QTime(8, 5, 9)), 7, 1234500},
};

// The moment with its offset from UTC, as Qt's own clock has it.
QString IsoText(const QDateTime& moment) {
    const int minutes = moment.offsetFromUtc() / 60;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

// Writes the calls and their totals with the real stores, in the writer's format; with
// `recordFormat` the hive records that format as the program does at its start.
void WriteLog(StoreHive& store, const RegionalSettings& writer, bool recordFormat) {
    if (recordFormat)
        KeepTextFormat(store.registry(), writer);
    std::int32_t seconds = 0;
    Currency charges;
    for (const Call& call : kCalls) {
        const Currency charge = Currency::fromRaw(call.chargeRaw);
        seconds += call.seconds;
        charges += charge;
        const SessionRecord record{
            .callTime = call.seconds,
            .sessionStart = DateTimeText(encodeDateTime(call.start), writer),
            .sessionStop = DateTimeText(encodeDateTime(call.start.addSecs(call.seconds)), writer),
            .callCharges = MoneyText(charge, writer),
            .connectionName = QStringLiteral("Automatic Connection"),
            .number = {},
            .description = {}};
        ASSERT_TRUE(
            store.sessionLog.RecordWholeSession(record, seconds, charges, writer).result.ok());
    }
}

// What dorvantix-log prints of the sessions as CSV under the reader's locale.
QString ToolSessions(const QString& hive, const char* locale) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DORVANTIX_HIVE"), hive);
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LOG_TOOL),
                  {QStringLiteral("sessions"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The CSV lines the calls must give: ISO moments, and amounts as plain decimals worked out by
// hand from the ten-thousandths.
QStringList ExpectedCsvStarts() {
    QStringList lines;
    for (const Call& call : kCalls) {
        const std::int64_t pence = call.chargeRaw / 100;
        lines << QStringLiteral("%1,%2,%3,%4.%5,")
                     .arg(IsoText(call.start), IsoText(call.start.addSecs(call.seconds)))
                     .arg(call.seconds)
                     .arg(pence / 100)
                     .arg(pence % 100, 2, 10, QLatin1Char('0'));
    }
    lines.sort(); // the tool prints oldest first
    return lines;
}

TEST(HiveTextFormat, EveryLocalePairReadsTheSameMomentsAndAmounts) {
    QStringList missing;
    for (const char* writerName : kLocales) {
        const auto writer = RegionalSettings::ofLocale(writerName);
        if (!writer) {
            missing << QString::fromLatin1(writerName);
            continue;
        }
        for (bool recorded : {true, false}) {
            StoreHive store;
            WriteLog(store, *writer, recorded);
            for (const char* readerName : kLocales) {
                const auto reader = RegionalSettings::ofLocale(readerName);
                if (!reader)
                    continue;
                SCOPED_TRACE(QStringLiteral("written under %1 (%2), read under %3")
                                 .arg(QLatin1String(writerName),
                                      recorded ? QStringLiteral("format recorded")
                                               : QStringLiteral("no format recorded"),
                                      QLatin1String(readerName))
                                 .toStdString());
                const RegionalSettings format = HiveTextFormat(store.registry(), *reader);
                const std::optional<SessionHistory> history =
                    ReadSessionHistory(store.hive(), format);
                ASSERT_TRUE(history.has_value());
                ASSERT_EQ(history->sessions.size(), std::size(kCalls));
                ASSERT_TRUE(history->unread.isEmpty());
                Currency sum;
                for (qsizetype i = 0; i < history->sessions.size(); ++i) {
                    const HistorySession& read = history->sessions[i];
                    EXPECT_EQ(read.start, encodeDateTime(kCalls[i].start));
                    EXPECT_EQ(read.cost, Currency::fromRaw(kCalls[i].chargeRaw));
                    sum += read.cost;
                }
                QString total;
                store.registry().ReadRegString(kProductKey, QStringLiteral("TotalCallCharges"),
                                               total, false);
                EXPECT_EQ(ParseMoneyText(total, format), sum);
                EXPECT_TRUE(total.contains(writer->currencySymbol)) << total.toStdString();
                EXPECT_EQ(MoneyText(sum, format), total);
            }
            // The tool, once per writer under a reader of another kind.
            const char* toolReader =
                qstrcmp(writerName, "en_US.UTF-8") == 0 ? "en_GB.UTF-8" : "en_US.UTF-8";
            store.hive().close();
            QStringList lines = ToolSessions(store.hive().file(), toolReader)
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            lines.removeFirst();
            const QStringList expected = ExpectedCsvStarts();
            ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
            for (qsizetype i = 0; i < lines.size(); ++i)
                EXPECT_TRUE(lines[i].startsWith(expected[i])) << lines[i].toStdString();
        }
    }
    if (missing.size() == static_cast<qsizetype>(std::size(kLocales)))
        GTEST_SKIP() << "none of the locales is on this machine (Debian's locales-all has them)";
    if (!missing.isEmpty())
        std::printf("locales not on this machine, left out: %s\n", qPrintable(missing.join(' ')));
}

TEST(HiveTextFormat, TheRecordedFormatComesBackWholeAndWinsOverTheTexts) {
    const auto german = RegionalSettings::ofLocale("de_DE.UTF-8");
    const auto american = RegionalSettings::ofLocale("en_US.UTF-8");
    if (!german || !american)
        GTEST_SKIP() << "de_DE.UTF-8 and en_US.UTF-8 are needed (Debian's locales-all)";
    StoreHive store;
    ASSERT_TRUE(RecordTextFormat(store.registry(), *german).ok());
    EXPECT_EQ(ReadRecordedTextFormat(store.registry()), german);
    // A later start under another locale keeps the hive's format.
    KeepTextFormat(store.registry(), *american);
    EXPECT_EQ(HiveTextFormat(store.registry(), *american), german);
    // A hive with neither a recorded format nor texts is read in the reader's format.
    StoreHive empty;
    EXPECT_EQ(HiveTextFormat(empty.registry(), *american), american);
    EXPECT_FALSE(ReadRecordedTextFormat(empty.registry()).has_value());
}

} // namespace
