// A finished session becomes a record: the totals written through, the record's values in their
// order, its description, and the next free record name.
#include "support/main_window_test.h"

#include "store/settings/store_keys.h"

#include <QLineEdit>

namespace dvx {
namespace {

// Each test starts from a configured store whose settings are already loaded, so the tariff and
// the stored totals are in effect before any session is metered.
class RecordTest : public MainWindowTest {
protected:
    void SetUp() override {
        seedConfiguredStore();
        run([this] { window.LoadSettings(); });
    }
    // Reads one value of the session record with the given name, as an optional that the tests
    // compare directly with the expected RegValue.
    std::optional<RegValue> record(const char* name, const char* value) const {
        return hive.value(RecordKey(QString::fromLatin1(name)), QString::fromLatin1(value));
    }
};

TEST_F(RecordTest, ADetectedSessionIsRecordedWithItsTimesChargeAndTotals) {
    loadWith(QStringLiteral("\"DefaultDescription\"=\"Home ISP\"\n"));
    // The start text is taken before the session runs, because the clock moves on during it and
    // SessionStop is compared with now() afterwards.
    const QString start = now();
    automaticSession(725);
    // The record's values are written in this order, and the list comparison checks the order as
    // well as the names.
    EXPECT_EQ(hive.valueNames(RecordKey(QStringLiteral("0"))),
              QStringList({"CallTime", "SessionStart", "SessionStop", "CallCharges",
                           "ConnectionName", "Number", "Description"}));
    EXPECT_EQ(record("0", "CallTime"), RegValue::ofDword(725));
    EXPECT_EQ(record("0", "SessionStart"), RegValue::ofString(start));
    EXPECT_EQ(record("0", "SessionStop"), RegValue::ofString(now()));
    // 725 seconds at the seeded tariff cost £0.42, which is also the whole stored total because
    // the totals start at zero here.
    EXPECT_EQ(record("0", "CallCharges"), RegValue::ofString(QStringLiteral("£0.42")));
    EXPECT_EQ(record("0", "ConnectionName"),
              RegValue::ofString(QStringLiteral("Automatic Connection")));
    EXPECT_EQ(record("0", "Number"), RegValue::ofString({}));
    EXPECT_EQ(record("0", "Description"), RegValue::ofString(QStringLiteral("Home ISP")));
    EXPECT_EQ(hive.value(kProductKey, QStringLiteral("TotalCallTime")), RegValue::ofDword(725));
    EXPECT_EQ(hive.value(kProductKey, QStringLiteral("TotalCallCharges")),
              RegValue::ofString(QStringLiteral("£0.42")));
    // Once the record is written, the session counters go back to zero, while the totals box shows
    // the 725 seconds as 12min, 05sec.
    EXPECT_EQ(window.meter().sessionSeconds(), 0);
    EXPECT_EQ(window.meter().sessionCharge(), Currency());
    EXPECT_EQ(window.edtTotalCallTime->text(), "12min, 05sec");
}

TEST_F(RecordTest, TheTotalsGrowByEverySessionAndSurviveTheNextLoad) {
    automaticSession(100);
    manualSession(20);
    // 100 + 20 gives 120 seconds; the reload below must bring back the same 120 seconds and £0.11,
    // held as raw 1100.
    EXPECT_EQ(window.meter().totalSeconds(), 120);
    EXPECT_EQ(hive.value(kProductKey, QStringLiteral("TotalCallTime")), RegValue::ofDword(120));
    EXPECT_EQ(hive.value(kProductKey, QStringLiteral("TotalCallCharges")),
              RegValue::ofString(QStringLiteral("£0.11")));
    run([this] { window.LoadSettings(); });
    EXPECT_EQ(window.meter().totalSeconds(), 120);
    EXPECT_EQ(window.meter().totalCharges(), Currency::fromRaw(1100));
    // The manual session is the second record, so it takes the name "1" after the automatic one's
    // "0".
    EXPECT_EQ(record("1", "ConnectionName"),
              RegValue::ofString(QStringLiteral("Manual Connection")));
}

// A record left by an earlier log (not deleted, or put there from outside) is never
// overwritten: the new record takes the next free number.
TEST_F(RecordTest, AnExistingRecordNameIsNeverOverwritten) {
    hive.seed(test::SessionSeed(QStringLiteral("1"), {{"CallTime", 59}, {"CallCharges", "£0.05"}}));
    automaticSession(30);
    // With "1" already present, the new record is named "2", one past it, and the unused "0" is
    // not taken.
    EXPECT_EQ(hive.subKeys(kSessionsKey), QStringList({"1", "2"}));
    EXPECT_EQ(record("1", "CallTime"), RegValue::ofDword(59));
    EXPECT_EQ(record("2", "CallTime"), RegValue::ofDword(30));
}

TEST_F(RecordTest, ASumBeyond32BitsOfSecondsIsAnIntegerOverflowAndRecordsNothing) {
    // 0x7ffffffa is five seconds below the 32-bit maximum, so the ten-second session pushes the
    // sum past it.
    loadWith(QStringLiteral("\"TotalCallTime\"=dword:7ffffffa\n"));
    window.SetMonitoring(true);
    connection.dialUp();
    tick();
    clock.advanceSeconds(10);
    tick();
    connection.hangUp();
    // The hang-up is noticed at this timer tick, where the sum is taken; the error comes before
    // anything is written, so no sessions key exists and the stored total keeps its old value.
    expectError(QStringLiteral("Integer overflow"), [this] { window.DurationTimerTimer(); });
    EXPECT_FALSE(hive.keyExists(kSessionsKey));
    EXPECT_EQ(hive.value(kProductKey, QStringLiteral("TotalCallTime")),
              RegValue::ofDword(0x7ffffffa));
}

} // namespace
} // namespace dvx
