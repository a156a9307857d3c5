// The call in progress kept in the store: written whole, read back exactly, never taken from
// damaged values, and forgotten only as the call it is.
#include "base/date_time.h"
#include "metering/regional_settings.h"
#include "store/sessionlog/call_in_progress.h"
#include "store/sessionlog/session_log_store.h"
#include "support/store_hive.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace dvx {
namespace {

using test::StoreHive;

// The regional settings handed to every keep and forget; they decide how the start is written as
// the "SessionStart" text, and the forget calls below compare against that text.
const RegionalSettings kBritish = RegionalSettings::british();
// A regedit-style section header for the call-in-progress key, put in front of the value lines the
// damage test seeds, so each seeded text fills just that key.
const QString kSection = QStringLiteral("[HKEY_LOCAL_MACHINE\\") + kCallInProgressKey + "]\n";

// Tuesday 3 March 2026, 12:00:00.5 local time: not a whole number of seconds.
DateTime Start() {
    // Half a second past noon, so the exact read-back shows the fraction survives in the stored
    // start, while the "SessionStart" text checked further down shows whole seconds only,
    // "12:00:00".
    return encodeDateTime(QDateTime(QDate(2026, 3, 3), QTime(12, 0, 0, 500)));
}

// The kept call the tests use: 61 seconds unless given, a charge of 712 raw units, and an empty
// number, which must still read back equal.
CallInProgress Call(std::int32_t seconds = 61) {
    return {.start = Start(),
            .seconds = seconds,
            .charge = Currency::fromRaw(712),
            .connectionName = QStringLiteral("Automatic Connection"),
            .number = QString()};
}

// Every record from here differs only in its sessionStart text; that text alone decides whether
// recording the session also forgets the kept call.
SessionRecord RecordOf(const QString& start) {
    return {.callTime = 61,
            .sessionStart = start,
            .sessionStop = QStringLiteral("03/03/2026 12:01:01"),
            .callCharges = QStringLiteral("£0.07"),
            .connectionName = QStringLiteral("Automatic Connection"),
            .number = {},
            .description = {}};
}

// With nothing kept, the store reports no call and reads nullopt rather than a default call.
TEST(CallInProgressStore, AKeptCallReadsBackExactlyAndAKeepReplacesTheOneBefore) {
    StoreHive hive;
    EXPECT_FALSE(hive.sessionLog.CallInProgressKept());
    EXPECT_EQ(hive.sessionLog.ReadCallInProgress(), std::nullopt);
    // Zero seconds is a valid call, kept and read back equal, unlike the negative seconds the
    // damage test rejects.
    ASSERT_TRUE(hive.sessionLog.KeepCallInProgress(Call(0), kBritish).ok());
    EXPECT_EQ(hive.sessionLog.ReadCallInProgress(), Call(0));
    // The second keep changes the seconds, the connection name and a charge far past 32 bits;
    // reading it back equal shows the keep replaced every value rather than merging with the
    // first.
    CallInProgress manual = Call(125);
    manual.connectionName = QStringLiteral("Manual Connection");
    manual.charge = Currency::fromRaw(123456789012LL);
    ASSERT_TRUE(hive.sessionLog.KeepCallInProgress(manual, kBritish).ok());
    EXPECT_EQ(hive.sessionLog.ReadCallInProgress(), manual);
    // Exactly these six values, in this order, so the second keep left nothing of the first
    // behind.
    EXPECT_EQ(hive.valueNames(kCallInProgressKey),
              QStringList({"SessionStart", "StartMoment", "CallTime", "ChargeTenThousandths",
                           "ConnectionName", "Number"}));
    // The text has the British date and time at whole seconds, dropping the start's half second,
    // which the exact read-back shows is kept elsewhere.
    EXPECT_EQ(hive.value(kCallInProgressKey, "SessionStart"),
              RegValue::ofString("03/03/2026 12:00:00"));
    EXPECT_EQ(hive.value(kCallInProgressKey, "CallTime"), RegValue::ofDword(125));
    // Removal leaves no call kept.
    hive.sessionLog.RemoveCallInProgress();
    EXPECT_FALSE(hive.sessionLog.CallInProgressKept());
    hive.sessionLog.RemoveCallInProgress(); // nothing kept: nothing happens
}

// Values that no keep writes: each is no call, and reading it changes nothing.
TEST(CallInProgressStore, DamagedValuesAreNoCallAndStayAsTheyAre) {
    // The values a keep writes for Call(), without SessionStart; undamaged they read as a call of
    // 61 seconds, as the end of the test checks, and each damage below changes one substring of
    // this text.
    const QString whole = QStringLiteral("\"StartMoment\"=\"46084.5\"\n"
                                         "\"CallTime\"=dword:0000003d\n"
                                         "\"ChargeTenThousandths\"=\"712\"\n"
                                         "\"ConnectionName\"=\"Automatic Connection\"\n"
                                         "\"Number\"=\"\"\n");
    // For each case the text in from is replaced by the text in to; an empty to deletes the whole
    // value line.
    const struct {
        const char* what;
        QString from;
        QString to;
    } damages[] = {
        {"no start", "\"StartMoment\"=\"46084.5\"\n", ""},
        {"a start that is no number", "46084.5", "half past noon"},
        {"a start that is not finite", "46084.5", "inf"},
        {"a start not a number", "46084.5", "nan"},
        {"a start before the scale", "46084.5", "-1"},
        {"a start after the year 9999", "46084.5", "1e300"},
        {"a start of the wrong type", "\"StartMoment\"=\"46084.5\"",
         "\"StartMoment\"=dword:00000001"},
        {"no seconds", "\"CallTime\"=dword:0000003d\n", ""},
        {"negative seconds", "dword:0000003d", "dword:ffffffff"},
        {"seconds as text", "dword:0000003d", "\"61\""},
        {"a charge that is no number", "\"712\"", "\"£0.07\""},
        {"a negative charge", "\"712\"", "\"-712\""},
        {"a charge beyond 64 bits", "\"712\"", "\"99999999999999999999\""},
        {"no connection name", "\"ConnectionName\"=\"Automatic Connection\"\n", ""},
        {"a foreign connection name", "Automatic Connection", "Broadband"},
        {"no number", "\"Number\"=\"\"\n", ""},
        {"a number of the wrong type", "\"Number\"=\"\"", "\"Number\"=dword:00000000"},
    };
    // A fresh hive per damage, so no case sees values seeded by another.
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        StoreHive hive;
        QString values = whole;
        // Guards the table: if from were not in the text, replace would change nothing and the
        // case would test an undamaged call.
        ASSERT_TRUE(values.contains(damage.from));
        hive.seed(kSection + values.replace(damage.from, damage.to));
        // The value names before reading, to show that a failed read neither deletes nor rewrites
        // any value.
        const QStringList stored = hive.valueNames(kCallInProgressKey);
        // The key exists, so a call counts as kept even though none can be read from it.
        EXPECT_TRUE(hive.sessionLog.CallInProgressKept());
        EXPECT_EQ(hive.sessionLog.ReadCallInProgress(), std::nullopt);
        EXPECT_EQ(hive.valueNames(kCallInProgressKey), stored);
        // Damaged values can still be removed, key and all.
        hive.sessionLog.RemoveCallInProgress();
        EXPECT_FALSE(hive.sessionLog.CallInProgressKept());
    }
    // The undamaged text must read as a call, or every case above would pass no matter what the
    // reader did.
    StoreHive hive;
    hive.seed(kSection + whole);
    ASSERT_TRUE(hive.sessionLog.ReadCallInProgress().has_value())
        << "the undamaged values are a call";
    EXPECT_EQ(hive.sessionLog.ReadCallInProgress()->seconds, 61);
}

// One kept call started at 12:00:00.5, written as "03/03/2026 12:00:00".
TEST(CallInProgressStore, OnlyTheCallThatStartedAtTheTextIsForgotten) {
    StoreHive hive;
    ASSERT_TRUE(hive.sessionLog.KeepCallInProgress(Call(), kBritish).ok());
    // One second later than the written start: the call stays kept.
    hive.sessionLog.ForgetCallInProgressStartedAt("03/03/2026 12:00:01", kBritish);
    EXPECT_TRUE(hive.sessionLog.ReadCallInProgress().has_value());
    // This text matches the start at whole seconds, so the call is forgotten although its start
    // has half a second more.
    hive.sessionLog.ForgetCallInProgressStartedAt("03/03/2026 12:00:00", kBritish);
    EXPECT_FALSE(hive.sessionLog.CallInProgressKept());
    hive.sessionLog.ForgetCallInProgressStartedAt("03/03/2026 12:00:00",
                                                  kBritish); // none kept: nothing happens
}

// The kept call goes in the same change as its session's record: a kill after it can never
// leave both, and a later call's keep survives an earlier session's record.
TEST(CallInProgressStore, RecordingTheSessionForgetsItsCallInTheSameChange) {
    // The kept call's start text is "03/03/2026 12:00:00".
    StoreHive hive;
    ASSERT_TRUE(hive.sessionLog.KeepCallInProgress(Call(), kBritish).ok());
    // The result's value is the new record's key; an empty key would mean no record was made.
    ASSERT_FALSE(hive.sessionLog
                     .RecordWholeSession(RecordOf("03/03/2026 11:00:00"), 61, Currency(), kBritish)
                     .value.isEmpty());
    // The record's start, 11:00:00, is not the kept call's, so the keep survives.
    EXPECT_TRUE(hive.sessionLog.ReadCallInProgress().has_value()) << "another session's record";
    // This record starts at the kept call's start text, so recording it forgets the keep.
    ASSERT_FALSE(hive.sessionLog
                     .RecordWholeSession(RecordOf("03/03/2026 12:00:00"), 122, Currency(), kBritish)
                     .value.isEmpty());
    EXPECT_FALSE(hive.sessionLog.CallInProgressKept());
    // Both records were written, under "0" and "1", whether or not they forgot the kept call.
    EXPECT_EQ(hive.sessionLog.SessionRecordNames(), QStringList({"0", "1"}));
}

} // namespace
} // namespace dvx
