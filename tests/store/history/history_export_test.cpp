// Sessions and periods as CSV, JSON and a table, read back as spreadsheets and scripts read them.
#include "store/history/history_export.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dvx;

namespace {

// Adds the encoded time of day to the encoded date. encodeDate's optional is dereferenced
// unchecked, so only valid calendar dates may be passed.
DateTime At(int year, int month, int day, int hour, int minute, int second) {
    return *encodeDate(year, month, day) + encodeTime(hour, minute, second);
}

// Each session covers an edge case. The first is a plain row. The second has a comma and quotes in
// its description. The third has CRLF, a bare LF and a bare CR, with an empty connection and a
// default Currency. The fourth crosses midnight and has non-ASCII connection text. The raw costs
// are expected back as 1234.50, 0.05, 0.00 and 0.01.
const QList<HistorySession> kSessions = {
    {"0", At(2026, 12, 11, 4, 27, 33), At(2026, 12, 11, 4, 39, 38), 725,
     Currency::fromRaw(12345000), "Automatic Connection", "plain"},
    {"1", At(2026, 12, 12, 0, 0, 0), At(2026, 12, 12, 0, 1, 0), 60, Currency::fromRaw(500),
     "Manual Connection", "a, comma and \"quotes\""},
    {"2", At(2026, 12, 13, 9, 0, 0), At(2026, 12, 13, 9, 0, 59), 59, Currency(), "",
     "two\r\nlines\nand a lone\rbreak"},
    {"3", At(2026, 12, 14, 23, 59, 59), At(2026, 12, 15, 0, 0, 1), 2, Currency::fromRaw(100),
     "Zürich ☎ 東京", ",\"\""},
};

// The rows Python's csv module reads from the file, as a JSON array of arrays.
std::optional<QJsonArray> ReadWithPython(const QString& csv) {
    // Returns nullopt rather than failing when python3 is not on the PATH, so the caller can skip
    // instead.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    // The directory and the file in it are removed when dir leaves scope, which is after the
    // process has finished.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    // Written as UTF-8 because the script opens the file with encoding='utf-8'.
    out.write(csv.toUtf8());
    out.close();
    QProcess process;
    // newline='' keeps CR and LF inside quoted fields exactly as written. strict=True turns bad
    // quoting into an exception, which shows up as a nonzero exit code.
    process.start(python,
                  {QStringLiteral("-c"),
                   QStringLiteral("import csv, json, sys\n"
                                  "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                  "    json.dump(list(csv.reader(f, strict=True)), sys.stdout)\n"),
                   file});
    // Waits at most 30 seconds. These expectations are non-fatal, so a hung or failing script
    // still returns whatever was printed. Empty output parses to an empty array, which then fails
    // the caller's size check.
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

TEST(HistoryExport, SessionsAsCsvReadBackFieldForField) {
    // Rows end in CRLF even though the descriptions themselves contain bare LF and CR.
    const QString csv = SessionsText(kSessions, ExportFormat::csv, RegionalSettings::british());
    EXPECT_TRUE(
        csv.startsWith(QStringLiteral("start,stop,seconds,cost,connection,description\r\n")));
    const std::optional<QJsonArray> rows = ReadWithPython(csv);
    if (!rows)
        GTEST_SKIP() << "python3 is not installed";
    // One header row plus one row per session, so an embedded line break must not have split any
    // row.
    ASSERT_EQ(rows->size(), kSessions.size() + 1);
    // The fields are the exact strings Python reads, so the quotes and line breaks must survive
    // unchanged. The cost always has a point and two decimals.
    const QStringList expected[] = {
        {"2026-12-11T04:27:33+00:00", "2026-12-11T04:39:38+00:00", "725", "1234.50",
         "Automatic Connection", "plain"},
        {"2026-12-12T00:00:00+00:00", "2026-12-12T00:01:00+00:00", "60", "0.05",
         "Manual Connection", "a, comma and \"quotes\""},
        {"2026-12-13T09:00:00+00:00", "2026-12-13T09:00:59+00:00", "59", "0.00", "",
         "two\r\nlines\nand a lone\rbreak"},
        {"2026-12-14T23:59:59+00:00", "2026-12-15T00:00:01+00:00", "2", "0.01", "Zürich ☎ 東京",
         ",\"\""},
    };
    for (qsizetype at = 0; at < kSessions.size(); ++at) {
        QStringList fields;
        // Row 0 is the header, hence at + 1.
        for (const QJsonValue& field : (*rows)[at + 1].toArray())
            fields.append(field.toString());
        EXPECT_EQ(fields, expected[at]) << at;
    }
}

TEST(HistoryExport, SessionsAsJsonParseBackWithNumbers) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(
        SessionsText(kSessions, ExportFormat::json, RegionalSettings::british()).toUtf8(), &error);
    // Fatal, so keys are never read from a null document.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray sessions = json.array();
    ASSERT_EQ(sessions.size(), kSessions.size());
    const QJsonObject first = sessions[0].toObject();
    // Six keys, one for each CSV column.
    EXPECT_EQ(first.keys().size(), 6);
    EXPECT_EQ(first[QStringLiteral("start")].toString(),
              QStringLiteral("2026-12-11T04:27:33+00:00"));
    EXPECT_EQ(first[QStringLiteral("stop")].toString(),
              QStringLiteral("2026-12-11T04:39:38+00:00"));
    // seconds and cost are JSON numbers rather than strings. The raw amount that CSV shows as
    // "1234.50" arrives here as 1234.5.
    EXPECT_TRUE(first[QStringLiteral("seconds")].isDouble());
    EXPECT_EQ(first[QStringLiteral("seconds")].toInt(), 725);
    EXPECT_DOUBLE_EQ(first[QStringLiteral("cost")].toDouble(), 1234.5);
    EXPECT_EQ(sessions[2].toObject()[QStringLiteral("description")].toString(),
              kSessions[2].description);
    EXPECT_EQ(sessions[3].toObject()[QStringLiteral("connection")].toString(),
              kSessions[3].connection);
    // An empty list still yields a JSON array that parses, with no elements.
    EXPECT_EQ(QJsonDocument::fromJson(
                  SessionsText({}, ExportFormat::json, RegionalSettings::british()).toUtf8())
                  .array()
                  .size(),
              0);
}

// Only the last period carries a PeriodEstimate; the closed ones pass {}. Its 3000000000 estimated
// seconds is above the signed 32-bit maximum of 2147483647.
const QList<BillingPeriod> kPeriods = {
    {QDate(2026, 10, 15), QDate(2026, 11, 15), 3, 725, Currency::fromRaw(12345000), {}},
    {QDate(2026, 11, 15), QDate(2026, 12, 15), 0, 0, Currency(), {}},
    {QDate(2026, 12, 15), QDate(2027, 1, 15), 1, 60, Currency::fromRaw(500),
     PeriodEstimate{3000000000LL, Currency::fromRaw(31034)}},
};

TEST(HistoryExport, PeriodsAsCsvAndJsonLeaveTheEstimatesOfClosedPeriodsEmpty) {
    const RegionalSettings regional = RegionalSettings::british();
    // Closed periods leave both estimate columns empty (",,"). Dates are ISO with no time part.
    // The estimate's raw 31034 is written as 3.10.
    EXPECT_EQ(PeriodsText(kPeriods, ExportFormat::csv, regional),
              QStringLiteral("start,end,calls,seconds,cost,estimated_seconds,estimated_cost\r\n"
                             "2026-10-15,2026-11-15,3,725,1234.50,,\r\n"
                             "2026-11-15,2026-12-15,0,0,0.00,,\r\n"
                             "2026-12-15,2027-01-15,1,60,0.05,3000000000,3.10\r\n"));
    const QJsonArray periods =
        QJsonDocument::fromJson(PeriodsText(kPeriods, ExportFormat::json, regional).toUtf8())
            .array();
    ASSERT_EQ(periods.size(), 3);
    const QJsonObject closed = periods[0].toObject();
    EXPECT_EQ(closed[QStringLiteral("end")].toString(), QStringLiteral("2026-11-15"));
    EXPECT_EQ(closed[QStringLiteral("calls")].toInt(), 3);
    EXPECT_DOUBLE_EQ(closed[QStringLiteral("cost")].toDouble(), 1234.5);
    // A missing estimate is JSON null, not an absent key or a zero.
    EXPECT_TRUE(closed[QStringLiteral("estimated_seconds")].isNull());
    EXPECT_TRUE(closed[QStringLiteral("estimated_cost")].isNull());
    const QJsonObject running = periods[2].toObject();
    // An exact comparison is sound here: 3e9 is an integer that a double holds exactly.
    EXPECT_EQ(running[QStringLiteral("estimated_seconds")].toDouble(), 3e9);
    EXPECT_DOUBLE_EQ(running[QStringLiteral("estimated_cost")].toDouble(), 3.10);
}

TEST(HistoryExport, TheTableIsInTheUsersLocale) {
    // Starts from the British settings and changes only the symbol placement, the separators and
    // the date format.
    RegionalSettings german = RegionalSettings::british();
    german.currencySymbol = QStringLiteral("€");
    german.symbolPrecedes = false;
    german.symbolSeparatedBySpace = true;
    german.thousandSeparator = QStringLiteral(".");
    german.decimalSeparator = QStringLiteral(",");
    german.shortDateFormat = QStringLiteral("%d.%m.%Y");
    const QStringList lines =
        PeriodsText(kPeriods, ExportFormat::text, german).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Period"))) << lines[0].toStdString();
    // The range shown ends the day before the stored end of 2026-11-15, whereas CSV writes the end
    // as stored.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("15.10.2026 - 14.11.2026")));
    // 1234.50 takes a dot for thousands, a comma for decimals and the spaced symbol after the
    // amount.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("1.234,50 €"))) << lines[2].toStdString();
    // The period's 725 seconds are shown as 12 minutes and a zero-padded 5 seconds.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("12min, 05sec")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("3,10 €"))) << lines[4].toStdString();
    // A description's line breaks never break a row of the table.
    EXPECT_EQ(SessionsText(kSessions, ExportFormat::text, german).count(QLatin1Char('\n')),
              kSessions.size() + 2);
}

} // namespace

namespace {

// Sessions written a step at a time read back as one JSON array, every session once and in the
// order chosen, across the seams of the steps; a writing told to stop holds no more than what was
// put out before.
TEST(HistoryExport, SessionsWrittenInStepsReadBackWhole) {
    QList<HistorySession> sessions;
    // Two full steps plus 7 sessions, so the output crosses two seams between steps and ends in a
    // partial step.
    const int count = int(2 * kSessionWriteStep + 7);
    for (int n = 0; n < count; ++n)
        sessions.append({QString::number(n), At(2026, 12, 1, 0, 0, 0) + n / 86400.0,
                         At(2026, 12, 1, 0, 0, 0) + n / 86400.0, n, Currency(),
                         QStringLiteral("Automatic Connection"), QStringLiteral("call %1").arg(n)});
    // Newest first.
    std::vector<qsizetype> chosen;
    // Indices from count - 1 down to 0.
    for (qsizetype at = count - 1; at >= 0; --at)
        chosen.push_back(at);

    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    // With a null callback the writer is never asked to stop.
    EXPECT_EQ(WriteSessions(whole, sessions, chosen, ExportFormat::json,
                            RegionalSettings::british(), nullptr),
              WriteEnd::written);
    QJsonParseError error{};
    const QJsonArray array = QJsonDocument::fromJson(whole.data(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(array.size(), count);
    // Output follows chosen, so position at holds the session with seconds count - 1 - at.
    for (int at = 0; at < count; ++at)
        ASSERT_EQ(array[at].toObject()[QStringLiteral("seconds")].toInt(), count - 1 - at)
            << "at " << at;

    QBuffer stopped;
    stopped.open(QIODevice::WriteOnly);
    // The callback refuses from its first call, yet the first step is still written. Stopping is
    // therefore checked only after a step.
    EXPECT_EQ(WriteSessions(stopped, sessions, chosen, ExportFormat::csv,
                            RegionalSettings::british(), [](qsizetype) { return false; }),
              WriteEnd::stopped);
    // The header and the first step's rows.
    EXPECT_EQ(stopped.data().count("\r\n"), kSessionWriteStep + 1);
}

TEST(HistoryExport, AnOutputThatRefusesTheBytesEndsTheWriting) {
    QBuffer closed; // never opened: every write is refused
    // Two rows are enough: the first write is refused, and that is reported as failed rather than
    // stopped.
    const std::vector<qsizetype> chosen = {0, 1};
    EXPECT_EQ(WriteSessions(closed, kSessions, chosen, ExportFormat::csv,
                            RegionalSettings::british(), nullptr),
              WriteEnd::failed);
}

} // namespace
