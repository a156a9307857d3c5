// The stored records as every reader gets them: in record order straight from the hive, and read
// by the one codec.
#include "base/conversion_error.h"
#include "store/sessionlog/record_stream.h"
#include "store/sessionlog/session_record_codec.h"
#include "support/store_hive.h"

#include <gtest/gtest.h>
#include <variant>

namespace dvx {
namespace {

using test::StoreHive;

QString Section(const QString& name) {
    return QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Ostravane\\Dorvantix\\Sessions\\%1]\n")
        .arg(name);
}

QStringList NamesAsVisited(Hive& hive) {
    QStringList names;
    EXPECT_TRUE(VisitStoredRecords(
        hive, [&](const SubKeyInPlace& stored) { names << QString::fromUtf8(stored.nameUtf8()); }));
    return names;
}

// The records come in record order whatever order the hive made their keys in: in order, as the
// program makes them, or in text order, as an imported backup makes them.
TEST(RecordStream, RecordsComeInRecordOrderWhateverOrderTheirKeysWereMadeIn) {
    const struct {
        QStringList made;
        QStringList visited;
    } cases[] = {
        {{}, {}},
        {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {{"0", "1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {{"2", "1", "0"}, {"0", "1", "2"}},
        {{"Old", "07", "7", "100", "99"}, {"7", "07", "99", "100", "Old"}},
        {{"5", "abc", "6"}, {"5", "6", "abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made.join(',').toStdString());
        StoreHive store;
        QString seed =
            QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Ostravane\\Dorvantix\\Sessions]\n");
        for (const QString& name : c.made)
            seed += Section(name) + QStringLiteral("\"CallTime\"=dword:00000001\n");
        store.seed(seed);
        EXPECT_EQ(NamesAsVisited(store.hive()), c.visited);
        // The names as the store lists them agree.
        EXPECT_EQ(store.sessionLog.SessionRecordNames(), c.visited);
    }
}

TEST(RecordStream, ALogWithoutRecordsOrWithoutItsKeyHasNone) {
    StoreHive store;
    store.seed(QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Ostravane\\Dorvantix]\n"
                              "\"FirstRun\"=dword:00000001\n"));
    EXPECT_EQ(NamesAsVisited(store.hive()), QStringList());
    store.seed(Section(QStringLiteral("0")) + QStringLiteral("\"CallTime\"=dword:00000001\n"));
    ASSERT_TRUE(
        store.hive().deleteKey(QStringLiteral("Software\\Ostravane\\Dorvantix\\Sessions\\0")));
    EXPECT_EQ(NamesAsVisited(store.hive()), QStringList());
}

// The session list and History read a charge alike: where History takes a record, the list sums
// the same amount; where the digits are no amount, History names the record and the list stops
// at it with the conversion error. A charge without digits or a negative one is no call's
// charge for History, while the list reads it as the money texts are read (0, and the amount).
TEST(RecordCodec, TheListAndHistoryReadEachChargeAlike) {
    const struct {
        const char* stored;
        std::int64_t listed; // ten-thousandths; -1: the list fails
        const char* history; // the reason History gives, or nullptr when it reads `listed`
    } cases[] = {
        {"£0.42", 4200, nullptr},
        {"£1,234.50", 12345000, nullptr},
        {"0.05", 500, nullptr},
        {"£12345678.91", 123456789100, nullptr},
        {"£0.00005", 0, nullptr}, // half a ten-thousandth goes to the even neighbour
        {"£0.00015", 2, nullptr},
        {"£1.2.3", -1, "CallCharges: '£1.2.3' is not an amount"},
        {"", 0, "CallCharges: '' is not an amount"},
        {"£", 0, "CallCharges: '£' is not an amount"},
        {"-£5.00", 50000, "CallCharges: '-£5.00' is a negative amount"},
    };
    const SessionRecordCodec codec(RegionalSettings::british());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreHive store;
        store.seed(Section(QStringLiteral("0")) +
                   QStringLiteral("\"CallTime\"=dword:0000003c\n"
                                  "\"SessionStart\"=\"01/03/2026 10:00:00\"\n"
                                  "\"SessionStop\"=\"01/03/2026 10:01:00\"\n"
                                  "\"CallCharges\"=\"%1\"\n")
                       .arg(QString::fromUtf8(c.stored)));
        int visited = 0;
        ASSERT_TRUE(VisitStoredRecords(store.hive(), [&](const SubKeyInPlace& stored) {
            ++visited;
            const QString charges = SessionRecordCodec::texts(stored).callCharges;
            if (c.listed < 0)
                EXPECT_THROW(codec.listedCharge(charges), ConversionError);
            else
                EXPECT_EQ(codec.listedCharge(charges), Currency::fromRaw(c.listed));
            const auto read = codec.read(stored);
            if (c.history == nullptr) {
                ASSERT_TRUE(std::holds_alternative<HistorySession>(read));
                EXPECT_EQ(std::get<HistorySession>(read).cost, Currency::fromRaw(c.listed));
            } else {
                ASSERT_TRUE(std::holds_alternative<QString>(read));
                EXPECT_EQ(std::get<QString>(read), QString::fromUtf8(c.history));
            }
        }));
        EXPECT_EQ(visited, 1);
    }
}

} // namespace
} // namespace dvx
