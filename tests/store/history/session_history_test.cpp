// Reading the stored sessions back whole, from a hive opened for reading only.
#include "store/history/session_history.h"
#include "store/settings/period_start_day.h"
#include "support/store_hive.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace dvx;
using dvx::test::ProductSeed;
using dvx::test::StoreHive;

namespace {

// Puts the section line built by SessionSection for the name before the value lines, in the text
// form seed takes.
QString Record(const QString& name, const QString& values) {
    return dvx::test::SessionSection(name) + values + QLatin1Char('\n');
}

// A record holding every value read: CallTime dword 0x3c, which the test below expects as 60 s,
// plus a fixed stop time and the given start and charge. The more argument appends further value
// lines.
QString Complete(const char* start, const char* charges, const char* more = "") {
    return QStringLiteral("\"CallTime\"=dword:0000003c\n\"SessionStart\"=\"%1\"\n"
                          "\"SessionStop\"=\"01/03/2026 10:01:00\"\n\"CallCharges\"=\"%2\"\n%3")
        .arg(QLatin1String(start), QString::fromUtf8(charges), QString::fromUtf8(more));
}

// Empty bytes when the file cannot be opened, so a later comparison fails instead of throwing.
QByteArray Bytes(const QString& file) {
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

class SessionHistoryTest : public ::testing::Test {
protected:
    // Each call opens its own read-only Hive on the file, separate from the writable connection
    // StoreHive holds.
    std::optional<SessionHistory> read() {
        Hive readOnly(store_.hive().file(), Hive::ReadOnly{});
        return ReadSessionHistory(readOnly, RegionalSettings::british());
    }
    StoreHive store_;
};

TEST_F(SessionHistoryTest, ReadsEachRecordWholeInRecordOrderAndNamesWhatItCannotRead) {
    // Seeded out of order. The expected results list records 2, 6, 10 and 3 to 11 in numeric order
    // of their names, so "10" sorts after "9", not after "1".
    store_.seed(
        Record("10", Complete("02/03/2026 10:00:00", "£0.10")) +
        Record("2", Complete("01/03/2026 10:00:00", "£1,234.50",
                             "\"ConnectionName\"=\"Manual Connection\"\n"
                             "\"Description\"=\"Ünïcode, \\\"quoted\\\"\"")) +
        Record("3", Complete("31/02/2026 10:00:00", "£1.00")) +
        Record("4", Complete("01/03/2026 11:00:00", "£1.2.3")) +
        Record("5", QStringLiteral("\"SessionStart\"=\"01/03/2026\"\n\"CallCharges\"=\"£1\"")) +
        Record("6", Complete("01/03/2026", "£0.00")) +
        Record("7", QStringLiteral("\"CallTime\"=\"60\"\n")) +
        Record("8", Complete("01/03/2026 12:00:00", "")) +
        Record("9", Complete("01/03/2026 13:00:00", "-£5.00")) +
        Record(
            "11",
            Complete("01/03/2026 14:00:00", "£0.05").replace("dword:0000003c", "dword:ffffffff")));
    const std::optional<SessionHistory> history = read();
    ASSERT_TRUE(history);
    // Only 2, 6 and 10 are read. The others have 31 February, two points in a charge, no CallTime,
    // CallTime as a string, an empty charge, a negative charge, or a CallTime of 0xffffffff.
    ASSERT_EQ(history->sessions.size(), 3);
    const HistorySession& first = history->sessions[0];
    EXPECT_EQ(first.record, QStringLiteral("2"));
    EXPECT_EQ(first.start, *encodeDate(2026, 3, 1) + encodeTime(10, 0, 0));
    EXPECT_EQ(first.stop, *encodeDate(2026, 3, 1) + encodeTime(10, 1, 0));
    EXPECT_EQ(first.seconds, 60);
    // "£1,234.50" reads as raw 12345000; the thousands comma is accepted.
    EXPECT_EQ(first.cost, Currency::fromRaw(12345000));
    EXPECT_EQ(first.connection, QStringLiteral("Manual Connection"));
    EXPECT_EQ(first.description, QStringLiteral("Ünïcode, \"quoted\""));
    // A midnight start has no time.
    EXPECT_EQ(history->sessions[1].record, QStringLiteral("6"));
    EXPECT_EQ(history->sessions[1].cost, Currency());
    // A start with only a date reads as that day's midnight.
    EXPECT_EQ(history->sessions[1].start, *encodeDate(2026, 3, 1));
    EXPECT_EQ(history->sessions[2].record, QStringLiteral("10"));

    const QString sessions = QStringLiteral("Software\\Ostravane\\Dorvantix\\Sessions\\");
    // One reason per record, keyed by the record's full path. Record 5 also lacks SessionStop, but
    // only CallTime is named.
    const QList<std::pair<QString, QString>> expected = {
        {sessions + "3", "SessionStart: '31/02/2026 10:00:00' is not a valid date and time"},
        {sessions + "4", "CallCharges: '£1.2.3' is not an amount"},
        {sessions + "5", "CallTime is missing"},
        {sessions + "7", "CallTime is not a DWORD"},
        // No charge at all, a negative one and a call time past 2^31 s are no call's: named
        // rather than read as nothing, as £5.00 or as -1 s.
        {sessions + "8", "CallCharges: '' is not an amount"},
        {sessions + "9", "CallCharges: '-£5.00' is a negative amount"},
        {sessions + "11", "CallTime: 4294967295 is not a number of seconds"}};
    // The count is asserted first so the indexing below stays in range.
    ASSERT_EQ(history->unread.size(), expected.size());
    for (qsizetype at = 0; at < expected.size(); ++at) {
        EXPECT_EQ(history->unread[at].key, expected[at].first);
        EXPECT_EQ(history->unread[at].reason, expected[at].second);
    }
}

TEST_F(SessionHistoryTest, AHiveWithoutSessionsHasAnEmptyHistory) {
    // A product key with no sessions gives an engaged optional with both lists empty, not nullopt.
    store_.seed(ProductSeed(QStringLiteral("\"FirstRun\"=dword:00000001\n")));
    const std::optional<SessionHistory> history = read();
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->sessions.isEmpty());
    EXPECT_TRUE(history->unread.isEmpty());
}

TEST_F(SessionHistoryTest, ReadingChangesNoByteOfTheHiveAndWritingIsRefused) {
    store_.seed(Record("0", Complete("01/03/2026 10:00:00", "£0.10")));
    // The writable connection is closed before the snapshot is taken.
    store_.hive().close();
    const QByteArray before = Bytes(store_.hive().file());
    Hive readOnly(store_.hive().file(), Hive::ReadOnly{});
    ASSERT_TRUE(ReadSessionHistory(readOnly, RegionalSettings::british()));
    // With no PeriodStartDay stored, the day is 1.
    EXPECT_EQ(ReadPeriodStartDay(readOnly), 1);
    // A write through a read-only hive returns false.
    EXPECT_FALSE(
        readOnly.writeValue(QStringLiteral("Software"), QStringLiteral("X"), RegValue::ofDword(1)));
    readOnly.close();
    // The read, the day lookup and the refused write together leave every byte unchanged.
    EXPECT_EQ(Bytes(store_.hive().file()), before);
}

TEST_F(SessionHistoryTest, ReadsWhileAnotherConnectionHoldsTheHiveForWriting) {
    store_.seed(Record("0", Complete("01/03/2026 10:00:00", "£0.10")));
    // The transaction stays open until the test ends, so the write below is still uncommitted
    // while the read runs.
    Hive::Transaction writing(store_.hive());
    ASSERT_TRUE(writing.begun());
    ASSERT_TRUE(store_.hive().writeValue(QStringLiteral("Software\\Ostravane\\Dorvantix"),
                                         QStringLiteral("TotalCallTime"), RegValue::ofDword(60)));
    Hive readOnly(store_.hive().file(), Hive::ReadOnly{});
    // With no busy wait, the read must succeed at once without retrying. lastError is printed if
    // it does not.
    readOnly.setBusyWait(std::chrono::milliseconds(0));
    const std::optional<SessionHistory> history =
        ReadSessionHistory(readOnly, RegionalSettings::british());
    ASSERT_TRUE(history) << readOnly.lastError().toStdString();
    EXPECT_EQ(history->sessions.size(), 1);
}

TEST_F(SessionHistoryTest, AStartDayIsTheStoredOneOnlyWhenItIsADayFrom1To28) {
    const struct {
        const char* stored;
        int day;
    } cases[] = {{"", 1},
                 {"\"PeriodStartDay\"=dword:0000000f\n", 15},
                 {"\"PeriodStartDay\"=dword:0000001c\n", 28},
                 {"\"PeriodStartDay\"=dword:0000001d\n", 1},
                 {"\"PeriodStartDay\"=dword:00000000\n", 1},
                 {"\"PeriodStartDay\"=dword:ffffffff\n", 1},
                 {"\"PeriodStartDay\"=\"15\"\n", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // In .reg syntax "[-key]" deletes the key. Each case therefore starts from a fresh product
        // key, with no PeriodStartDay left over from the case before.
        store_.seed(QStringLiteral("[-HKEY_LOCAL_MACHINE\\Software]\n") +
                    ProductSeed(QString::fromUtf8(c.stored)));
        // Dwords from 1 to 28 are kept; 29, 0, 0xffffffff and a string value all give 1.
        EXPECT_EQ(ReadPeriodStartDay(store_.hive()), c.day);
    }
}

} // namespace
