// dorvantix-log as a script runs it, in the tests' C.UTF-8 locale (month/day/year dates, amounts
// without a currency symbol).
#include "support/store_hive.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

using namespace dvx;
using dvx::test::ProductSeed;
using dvx::test::StoreHive;

namespace {

// Everything one run of the tool gave back. `status` is its exit code, or -1 when it did not end
// normally, so that a crash never passes for exit code 0, 1, 2 or 3.
struct ToolRun {
    int status = -1;
    QString output;
    QString error;
};

// One session's record as seed text, stored under the key `name`. Dates are written as
// month/day/year text, as the tests' locale reads them. The results join with `+` to seed several
// records at once; `description` may be left out and is then empty.
QString Record(int name, const char* start, const char* stop, int seconds, const char* charges,
               const char* description = "") {
    return dvx::test::SessionSeed(QString::number(name),
                                  {{"CallTime", seconds},
                                   {"SessionStart", QLatin1String(start)},
                                   {"SessionStop", QLatin1String(stop)},
                                   {"CallCharges", QLatin1String(charges)},
                                   {"ConnectionName", "Automatic Connection"},
                                   {"Description", description}});
}

// The file's whole content, or an empty array when it cannot be opened.
QByteArray Bytes(const QString& file) {
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

// Each test starts with `store_` holding three sessions and a PeriodStartDay of 15 (dword 0x0f).
// Their keys are deliberately out of start order: key 2 is the oldest.
class LogTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Record 0 starts on 30 November but ends on 1 December, and its description needs CSV
        // quoting. Record 1 has a start date with no time, which the tool reads as midnight.
        store_.seed(Record(0, "11/30/2026 23:59:59", "12/01/2026 00:04:59", 300, "0.42",
                           "Hello, \"world\"") +
                    Record(1, "12/01/2026", "12/01/2026 00:01:00", 60, "1.00") +
                    Record(2, "10/15/2026 08:00:00", "10/15/2026 08:10:00", 600, "2.50") +
                    ProductSeed(QStringLiteral("\"PeriodStartDay\"=dword:0000000f\n")));
        // The hive is closed before the tool, a separate process, opens the same file.
        store_.hive().close();
    }

    // Runs the tool with DORVANTIX_HIVE naming `hive`, or the fixture's hive when `hive` is empty.
    // The locale is inherited, so dates are read as month/day/year. A run past 30 seconds is
    // recorded as a failure, yet whatever it printed is still returned.
    ToolRun run(const QStringList& args, const QString& hive = {}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DORVANTIX_HIVE"), hive.isEmpty() ? hivePath() : hive);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(LOG_TOOL), args);
        EXPECT_TRUE(process.waitForFinished(30000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString hivePath() const { return store_.hive().file(); }

    StoreHive store_;
};

// The CSV output has a header line and CRLF line ends. Sessions come oldest first by start, not by
// key, with ISO moments at +00:00. A description holding a comma and quotes is quoted, and its
// quotes are doubled.
TEST_F(LogTool, PrintsEverySessionOldestFirstAndExits0) {
    const ToolRun result = run({QStringLiteral("sessions"), QStringLiteral("--format=csv")});
    EXPECT_EQ(result.status, 0) << result.error.toStdString();
    EXPECT_EQ(result.error, QString());
    EXPECT_EQ(
        result.output,
        QStringLiteral("start,stop,seconds,cost,connection,description\r\n"
                       "2026-10-15T08:00:00+00:00,2026-10-15T08:10:00+00:00,600,2.50,Automatic "
                       "Connection,\r\n"
                       "2026-11-30T23:59:59+00:00,2026-12-01T00:04:59+00:00,300,0.42,Automatic "
                       "Connection,\"Hello, \"\"world\"\"\"\r\n"
                       "2026-12-01T00:00:00+00:00,2026-12-01T00:01:00+00:00,60,1.00,Automatic "
                       "Connection,\r\n"));
    // Choosing the single day 2026-11-30 keeps only record 0. A session belongs to the day it
    // starts, even though this one ends on 1 December, so exactly one "start" key appears in the
    // JSON.
    const ToolRun chosen =
        run({QStringLiteral("sessions"), QStringLiteral("--from"), QStringLiteral("2026-11-30"),
             QStringLiteral("--to"), QStringLiteral("2026-11-30"), QStringLiteral("--format"),
             QStringLiteral("json")});
    EXPECT_EQ(chosen.status, 0);
    EXPECT_EQ(chosen.output.count(QStringLiteral("\"start\"")), 1);
    EXPECT_TRUE(chosen.output.contains(QStringLiteral("\"cost\": 0.42")));
}

// Sessions come out in the order they started, those of the same moment in record order,
// whatever order their records and their keys are in: the descriptions say where each belongs.
TEST_F(LogTool, SessionsComeInTheOrderTheyStartedWhateverOrderTheirRecordsAreIn) {
    // The sessions go by start: call-a is key 3, call-b key 1, call-f key 11. Keys 0, 2 and 10
    // start at the same moment, and the expected c, d, e follows their numeric order, not the text
    // order 0, 10, 2.
    StoreHive shuffled;
    // Made in text order, as an imported backup makes them: 0, 1, 10, 11, 2, 3.
    shuffled.seed(Record(0, "03/02/2026 10:00:00", "03/02/2026 10:01:00", 60, "0.01", "call-c") +
                  Record(1, "03/02/2026 09:00:00", "03/02/2026 09:01:00", 60, "0.01", "call-b") +
                  Record(10, "03/02/2026 10:00:00", "03/02/2026 10:01:00", 60, "0.01", "call-e") +
                  Record(11, "03/03/2026 08:00:00", "03/03/2026 08:01:00", 60, "0.01", "call-f") +
                  Record(2, "03/02/2026 10:00:00", "03/02/2026 10:01:00", 60, "0.01", "call-d") +
                  Record(3, "03/01/2026 23:00:00", "03/01/2026 23:01:00", 60, "0.01", "call-a"));
    shuffled.hive().close();
    // `--from` and `--to` both include their own day: from 2 March drops call-a (1 March), and to
    // 2 March drops call-f (3 March).
    const struct {
        QStringList args;
        const char* order;
    } cases[] = {
        {{"sessions", "--format=csv"}, "abcdef"},
        {{"sessions", "--format=json"}, "abcdef"},
        {{"sessions"}, "abcdef"},
        {{"sessions", "--format=csv", "--from=2026-03-02"}, "bcdef"},
        {{"sessions", "--format=csv", "--to=2026-03-02"}, "abcde"},
        {{"sessions", "--format=csv", "--from=2026-03-02", "--to=2026-03-02"}, "bcde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun result = run(c.args, shuffled.hive().file());
        EXPECT_EQ(result.status, 0) << result.error.toStdString();
        // The rows in the order their descriptions stand in the output.
        QList<std::pair<qsizetype, QChar>> rows;
        // Each description's position in the output, sorted, gives the row order. Descriptions a
        // filter removed are simply absent, which gives the shorter expected strings.
        for (const QChar call : QStringLiteral("abcdef")) {
            const qsizetype at = result.output.indexOf(QStringLiteral("call-") + call);
            if (at >= 0)
                rows.append({at, call});
        }
        std::sort(rows.begin(), rows.end());
        QString order;
        for (const auto& row : rows)
            order += row.second;
        EXPECT_EQ(order, QLatin1String(c.order)) << result.output.toStdString();
    }
}

// With the stored start day 15, record 2 fills 15 October to 15 November: one call, 600 s, 2.50.
// Records 0 and 1 fill the next period: 300 + 60 = 360 s and 0.42 + 1.00 = 1.42. The end column is
// the next period's first day.
TEST_F(LogTool, PeriodsStartOnTheProgramsDayUnlessTheLineSaysOtherwise) {
    const QString header =
        QStringLiteral("start,end,calls,seconds,cost,estimated_seconds,estimated_cost\r\n");
    ToolRun result =
        run({QStringLiteral("periods"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(result.status, 0) << result.error.toStdString();
    // The split keeps the empty piece after the last CRLF, so four pieces are the header, two
    // periods and that empty piece.
    QStringList lines = result.output.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0] + QStringLiteral("\r\n"), header);
    // A finished period leaves both estimate columns empty.
    EXPECT_EQ(lines[1], QStringLiteral("2026-10-15,2026-11-15,1,600,2.50,,"));
    // Whether that period still runs depends on the day the test runs.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2026-11-15,2026-12-15,2,360,1.42,")));

    // `--start-day 1` overrides the stored day. Record 0 then falls in November by its start at
    // 23:59:59 on the 30th, and record 1 alone in December.
    result = run({QStringLiteral("periods"), QStringLiteral("--start-day"), QStringLiteral("1"),
                  QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(result.status, 0);
    lines = result.output.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("2026-10-01,2026-11-01,1,600,2.50,,"));
    EXPECT_EQ(lines[2], QStringLiteral("2026-11-01,2026-12-01,1,300,0.42,,"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("2026-12-01,2027-01-01,1,60,1.00,")));
}

// Amounts of millions keep every digit and their pence in every output; the period's total is
// the hand sum 12345678.91 + 1000000.05 + 0.04 + 999999.99 = 14345678.99.
TEST_F(LogTool, MillionsKeepEveryDigitInTextCsvAndJson) {
    // Four amounts that a float with too few digits, or a lost thousands digit, would change. Each
    // is checked as printed.
    StoreHive rich;
    rich.seed(Record(0, "10/02/2026 10:00:00", "10/02/2026 10:01:00", 60, "12345678.91") +
              Record(1, "10/03/2026 10:00:00", "10/03/2026 10:01:00", 60, "1000000.05") +
              Record(2, "10/04/2026 10:00:00", "10/04/2026 10:01:00", 60, "0.04") +
              Record(3, "10/05/2026 10:00:00", "10/05/2026 10:01:00", 60, "999999.99"));
    rich.hive().close();
    const struct {
        QStringList args;
        QStringList shown;
    } cases[] = {
        {{"sessions"}, {"12345678.91", "1000000.05", "0.04", "999999.99"}},
        {{"sessions", "--format=csv"}, {",12345678.91,", ",1000000.05,", ",0.04,", ",999999.99,"}},
        {{"sessions", "--format=json"},
         {"\"cost\": 12345678.91,", "\"cost\": 1000000.05,", "\"cost\": 0.04,",
          "\"cost\": 999999.99,"}},
        {{"periods", "--start-day=1"},
         {"10/01/2026 - 10/31/2026      4  4min, 00sec  14345678.99"}},
        {{"periods", "--start-day=1", "--format=csv"},
         {"2026-10-01,2026-11-01,4,240,14345678.99,,"}},
        {{"periods", "--start-day=1", "--format=json"}, {"\"cost\": 14345678.99,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun result = run(c.args, rich.hive().file());
        EXPECT_EQ(result.status, 0) << result.error.toStdString();
        for (const QString& amount : c.shown)
            EXPECT_TRUE(result.output.contains(amount)) << amount.toStdString() << " in\n"
                                                        << result.output.toStdString();
    }
}

// Record 1's "31/12/2026" is not a month/day/year date, and record 2 has only CallTime. Each is
// named by its key path with the reason, left out, and makes the exit status 1.
TEST_F(LogTool, NamesARecordItCannotReadLeavesItOutAndExits1) {
    StoreHive broken;
    broken.seed(Record(0, "12/01/2026 10:00:00", "12/01/2026 10:01:00", 60, "0.05") +
                Record(1, "31/12/2026 10:00:00", "12/01/2026 10:01:00", 60, "0.05") +
                dvx::test::SessionSeed(QStringLiteral("2"), {{"CallTime", 60}}));
    broken.hive().close();
    const struct {
        const char* command;
        const char* kept;
    } commands[] = {{"sessions", "2026-12-01T10:00:00+00:00,2026-12-01T10:01:00+00:00,60,0.05,"},
                    {"periods", "2026-12-01,2027-01-01,1,60,0.05,"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const ToolRun result =
            run({QLatin1String(c.command), QStringLiteral("--format"), QStringLiteral("csv")},
                broken.hive().file());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.error,
                  QStringLiteral("dorvantix-log: Software\\Ostravane\\Dorvantix\\Sessions\\1: "
                                 "SessionStart: '31/12/2026 10:00:00' is not a valid date and "
                                 "time; left out\n"
                                 "dorvantix-log: Software\\Ostravane\\Dorvantix\\Sessions\\2: "
                                 "SessionStart is missing; left out\n"));
        EXPECT_TRUE(result.output.contains(QLatin1String(c.kept))) << result.output.toStdString();
    }
}

// A file of 4096 'x' bytes stands for a file that exists but is not a hive.
TEST_F(LogTool, AWrongCommandLineOrAnUnusableHiveExits2WithTheReason) {
    QFile notAHive(store_.folder() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notAHive.open(QIODevice::WriteOnly));
    notAHive.write(QByteArray(4096, 'x'));
    notAHive.close();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "no command given"},
        {{"report"}, "cannot understand \"report\""},
        {{"sessions", "periods"}, "cannot understand \"sessions periods\""},
        {{"sessions", "--format", "xml"}, "unknown format \"xml\""},
        {{"sessions", "--from", "2026-13-01"}, "--from \"2026-13-01\" is not a day"},
        {{"sessions", "--to", "2026-1-1"}, "--to \"2026-1-1\" is not a day"},
        {{"sessions", "--from", "2026-02-01", "--to", "2026-01-31"}, "--from comes after --to"},
        {{"sessions", "--start-day", "5"}, "--start-day belongs to the periods command"},
        {{"periods", "--from", "2026-01-01"}, "--from belongs to the sessions command"},
        {{"periods", "--start-day", "29"}, "--start-day \"29\" is not a day from 1 to 28"},
        {{"periods", "--start-day", "0"}, "--start-day \"0\" is not a day from 1 to 28"},
        {{"periods", "--start-day", "x"}, "--start-day \"x\" is not a day from 1 to 28"},
        {{"periods", "--bogus"}, "Unknown option 'bogus'"},
        {{"sessions", "--at", "2026-01-01"}, "--at belongs to the periods command"},
        {{"sessions", "--today"}, "--today belongs to the periods command"},
        {{"periods", "--at", "1/1/2026"}, "--at \"1/1/2026\" is not a day"},
        {{"periods", "--at", "2026-01-01", "--today"}, "--at and --today ask for two periods"},
        {{"periods", "--hive", ""}, "--hive needs a file name"},
        {{"periods", "--hive", store_.folder() + "/none.db"}, "there is no hive"},
        {{"periods", "--hive", notAHive.fileName()}, "is not a hive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const ToolRun result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("dorvantix-log: ")));
        EXPECT_TRUE(result.error.contains(QLatin1String(c.message))) << result.error.toStdString();
        EXPECT_EQ(result.output, QString());
    }
    // Naming a missing hive does not create it, and `--help` alone exits 0.
    EXPECT_FALSE(QFile::exists(store_.folder() + QStringLiteral("/none.db")));
    EXPECT_EQ(run({QStringLiteral("--help")}).status, 0);
}

// `run` points DORVANTIX_HIVE at the fixture's hive, whose October session must be absent when
// `--hive` names another file.
TEST_F(LogTool, TheHiveOptionComesBeforeTheEnvironment) {
    StoreHive other;
    other.seed(Record(0, "01/05/2026 10:00:00", "01/05/2026 10:01:00", 60, "9.99"));
    other.hive().close();
    const ToolRun result =
        run({QStringLiteral("--hive"), other.hive().file(), QStringLiteral("sessions"),
             QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.output.contains(
        QStringLiteral("2026-01-05T10:00:00+00:00,2026-01-05T10:01:00+00:00,60,9.99")))
        << result.output.toStdString();
    EXPECT_FALSE(result.output.contains(QStringLiteral("2026-10-15")));
}

// The bytes read before the program opens the hive are compared with the bytes after its block
// ends. So the check covers the tool's reads and also the write that the program began but left
// unfinished.
TEST_F(LogTool, ReadsWhileTheProgramWritesAndChangesNoByteOfTheHive) {
    const QByteArray before = Bytes(hivePath());
    {
        // The program in the middle of a write, holding the hive's write lock.
        Hive program(hivePath());
        Hive::Transaction writing(program);
        ASSERT_TRUE(writing.begun());
        ASSERT_TRUE(program.writeValue(QStringLiteral("Software\\Ostravane\\Dorvantix"),
                                       QStringLiteral("TotalCallTime"), RegValue::ofDword(1)));
        // Both commands still read the hive while the program holds the write lock, and exit 0.
        // With no `--format`, dates are printed as month/day/year text.
        for (const char* command : {"sessions", "periods"}) {
            const ToolRun result = run({QLatin1String(command)});
            EXPECT_EQ(result.status, 0) << result.error.toStdString();
            EXPECT_TRUE(result.output.contains(QStringLiteral("10/15/2026")))
                << result.output.toStdString();
        }
    }
    EXPECT_EQ(Bytes(hivePath()), before);
}

// What a script or a cron job leans on: the version, the one period it asks about, an output
// that could not be written told as a failure, cells that a spreadsheet would run made harmless,
// and what the hive holds wrongly named with an exit status that says so.
TEST_F(LogTool, TellsAScriptWhatItNeedsToTrustTheOutput) {
    const ToolRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.startsWith(QStringLiteral("dorvantix-log 1.")))
        << version.output.toStdString();

    // `--at` gives only the period holding that day. 20 November with start day 15 gives the 15
    // November to 15 December period, so there is the header and one row.
    const ToolRun period =
        run({QStringLiteral("periods"), QStringLiteral("--at"), QStringLiteral("2026-11-20"),
             QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(period.status, 0) << period.error.toStdString();
    QStringList lines = period.output.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << period.output.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2026-11-15,2026-12-15,2,360,1.42,")));

    // Every write to /dev/full fails, so the tool must report that the output was lost, with exit
    // status 3.
    QProcess full;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DORVANTIX_HIVE"), hivePath());
    full.setProcessEnvironment(env);
    full.setStandardOutputFile(QStringLiteral("/dev/full"));
    full.start(QStringLiteral(LOG_TOOL), {QStringLiteral("sessions")});
    ASSERT_TRUE(full.waitForFinished(30000));
    EXPECT_EQ(full.exitCode(), 3);
    EXPECT_TRUE(full.readAllStandardError().contains("cannot write the output"));

    // Descriptions starting with "=" or "@" are prefixed with an apostrophe in CSV. A session
    // starting in 2099 is left out and named. A PeriodStartDay of 99 (dword 0x63) is named, and
    // both runs exit 1.
    StoreHive odd;
    odd.seed(Record(0, "01/05/2026 10:00:00", "01/05/2026 10:01:00", 60, "0.05", "=1+1") +
             Record(1, "01/06/2026 10:00:00", "01/06/2026 10:01:00", 60, "0.05", "@SUM(A1)") +
             Record(2, "01/07/2099 10:00:00", "01/07/2099 10:01:00", 60, "0.05", "-2") +
             ProductSeed(QStringLiteral("\"PeriodStartDay\"=dword:00000063\n")));
    odd.hive().close();
    const ToolRun sessions =
        run({QStringLiteral("sessions"), QStringLiteral("--format"), QStringLiteral("csv")},
            odd.hive().file());
    EXPECT_EQ(sessions.status, 1);
    EXPECT_TRUE(sessions.output.contains(QStringLiteral(",'=1+1\r\n")));
    EXPECT_TRUE(sessions.output.contains(QStringLiteral(",'@SUM(A1)\r\n")));
    EXPECT_FALSE(sessions.output.contains(QStringLiteral("2099")));
    EXPECT_TRUE(sessions.error.contains(QStringLiteral("Sessions\\2: it starts in the future")))
        << sessions.error.toStdString();
    const ToolRun periods =
        run({QStringLiteral("periods"), QStringLiteral("--format"), QStringLiteral("csv")},
            odd.hive().file());
    EXPECT_EQ(periods.status, 1);
    EXPECT_FALSE(periods.output.contains(QStringLiteral("2099"))) << periods.output.toStdString();
    EXPECT_TRUE(periods.error.contains(QStringLiteral("PeriodStartDay is not a day from 1 to 28")))
        << periods.error.toStdString();
}

// budget --check answers by its exit status: 0 within the budget or with none, 1 when the
// estimate goes over it, 2 when it is spent. The calls are placed around today, with a start
// day that leaves more than a day of the running period gone, so that it has an estimate.
TEST_F(LogTool, TheBudgetCheckAnswersByItsExitStatus) {
    // On the 1st, a start day of 1 would begin the running period today, so 28 is taken instead.
    const QDate today = QDate::currentDate();
    const int startDay = today.day() == 1 ? 28 : 1;
    // Month/day/year, as the tests' locale reads the records.
    const auto day = [](QDate date) { return date.toString(QStringLiteral("MM/dd/yyyy")); };
    const QString todays = day(today) + QStringLiteral(" 00:00:00");
    // Forty days back lies before the running period, so its 1000.00 call gives the pace that the
    // estimate works from.
    const QString longAgo = day(today.addDays(-40)) + QStringLiteral(" 10:00:00");
    const struct {
        const char* what;
        const char* budget;
        const char* spentToday;
        int status;
        const char* state;
    } cases[] = {
        {"no budget", "", "1.00", 0, nullptr},
        {"well within", "900.00", "1.00", 0, "within"},
        // 79 % spent, and the month before cost £1000: the estimate goes far over.
        {"over pace", "100.00", "79.00", 1, "over-pace"},
        {"spent", "100.00", "100.00", 2, "spent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreHive hive;
        // An empty `budget` stores no PeriodBudget value. The check then prints "null" and exits
        // 0.
        const QString budget =
            *c.budget ? QStringLiteral("\"PeriodBudget\"=\"%1\"\n").arg(QLatin1String(c.budget))
                      : QString();
        // Start and stop are the same moment; the cost comes from CallCharges, not from the
        // seconds.
        hive.seed(Record(0, qPrintable(longAgo), qPrintable(longAgo), 60, "1000.00") +
                  Record(1, qPrintable(todays), qPrintable(todays), 60, c.spentToday) +
                  ProductSeed(budget + QStringLiteral("\"PeriodStartDay\"=dword:%1\n")
                                           .arg(startDay, 8, 16, QLatin1Char('0'))));
        hive.hive().close();
        const ToolRun check = run({QStringLiteral("budget"), QStringLiteral("--check"),
                                   QStringLiteral("--format"), QStringLiteral("json")},
                                  hive.hive().file());
        EXPECT_EQ(check.status, c.status)
            << check.output.toStdString() << check.error.toStdString();
        if (c.state)
            EXPECT_TRUE(check.output.contains(
                QStringLiteral("\"state\": \"%1\"").arg(QLatin1String(c.state))))
                << check.output.toStdString();
        else
            EXPECT_EQ(check.output, QStringLiteral("null\n"));
    }
}

} // namespace
