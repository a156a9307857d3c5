// Each setting read and written in its stored form, with the failure rules of the store.
#include "store/settings/settings_store.h"

#include "base/conversion_error.h"
#include "store/settings/store_keys.h"
#include "support/store_hive.h"

#include <gtest/gtest.h>

namespace dvx {
namespace {

using test::StoreHive;

// Two stores on the same hive and regional settings, one on the product key and one on the alarms
// key.
class SettingsStoreTest : public ::testing::Test {
protected:
    RegionalSettings regional = RegionalSettings::british();
    StoreHive hive;
    // These use hive and regional, so those members must stay declared above them to be built
    // first.
    SettingsStore product{hive.registry(), regional, kProductKey};
    SettingsStore alarms{hive.registry(), regional, kAlarmsKey};

    // The raw stored value under the product key, or nullopt when there is none.
    std::optional<RegValue> stored(const char* name) const {
        return hive.value(kProductKey, QString::fromLatin1(name));
    }
};

TEST_F(SettingsStoreTest, AMissingValueIsCreatedEmptyAndAWrongTypeReplaced) {
    // Prompt is text where a flag is read, Name is a dword where text is read, and FloatLeft is
    // missing.
    hive.seed(test::ProductSeed(QStringLiteral("\"Prompt\"=\"yes\"\n\"Name\"=dword:00000007\n")));
    bool prompt = true;
    // A flag stored with the wrong type reads false and is replaced by a dword 0.
    product.readFlag(QStringLiteral("Prompt"), prompt);
    EXPECT_FALSE(prompt);
    EXPECT_EQ(stored("Prompt"), RegValue::ofDword(0));
    QString name = QStringLiteral("before");
    // Text stored as a dword reads empty and is replaced by an empty string.
    product.readText(QStringLiteral("Name"), name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(stored("Name"), RegValue::ofString({}));
    std::int32_t left = 12;
    // A missing integer reads 0 and is created as a dword 0.
    product.readInteger(QStringLiteral("FloatLeft"), left);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(stored("FloatLeft"), RegValue::ofDword(0));
}

// Without the key nothing is created, and every variable keeps its value.
TEST_F(SettingsStoreTest, AKeyThatDoesNotExistLeavesEveryVariableAsItWas) {
    // Values other than the defaults, so a read that touched any of them would show.
    std::int32_t minutes = 30;
    Currency limit = Currency::fromRaw(25000);
    DateTime time = 0.75;
    bool flag = true;
    alarms.readInteger(QStringLiteral("SessionTimeAlarm"), minutes);
    alarms.readMoney(QStringLiteral("SessionCostAlarm"), limit);
    alarms.readTime(QStringLiteral("OffPeakStart"), time);
    alarms.readFlag(QStringLiteral("Flag"), flag);
    EXPECT_EQ(minutes, 30);
    EXPECT_EQ(limit, Currency::fromRaw(25000));
    EXPECT_EQ(time, 0.75);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(hive.keyExists(kAlarmsKey));
}

// raw is the expected result, in ten-thousandths for money and seconds for times, and nullopt when
// the read must throw; error is the expected ConversionError text, nullptr when the read succeeds.
struct TextReadCase {
    const char* stored; // nullptr: the value is missing
    std::optional<std::int64_t> raw;
    const char* error;
};

TEST_F(SettingsStoreTest, MoneyTextsReadBackOrStopWithTheConversionMessage) {
    // A missing or empty money text reads as zero, and the pound sign and thousands separators are
    // accepted.
    const TextReadCase cases[] = {
        {nullptr, 0, nullptr},
        {"", 0, nullptr},
        {"£2.50", 25000, nullptr},
        {"2.5", 25000, nullptr},
        {"£1,234.56", 12345600, nullptr},
        {"£2..5", std::nullopt, "'2..5' is not a valid floating point value"},
    };
    for (const TextReadCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // In regedit syntax "=-" deletes the value, so every case starts from a missing Limit
        // before any text is seeded.
        hive.seed(test::AlarmsSeed(QStringLiteral("\"Limit\"=-\n")));
        if (c.stored)
            hive.seed(test::AlarmsSeed(
                QStringLiteral("\"Limit\"=\"%1\"\n").arg(QString::fromUtf8(c.stored))));
        // A value no read would give, so a failed read can be shown to leave the variable alone.
        Currency amount = Currency::fromRaw(-1);
        try {
            alarms.readMoney(QStringLiteral("Limit"), amount);
            // Reaching here when an error was expected fails the case.
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(amount.raw(), *c.raw);
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.error));
            EXPECT_EQ(amount, Currency::fromRaw(-1));
        }
    }
}

TEST_F(SettingsStoreTest, TariffTimesReadBackOrStopNamingTheText) {
    // Times read with or without seconds; a missing value is read as the empty text and fails like
    // it.
    const TextReadCase cases[] = {
        {"18:00:00", 18 * 3600, nullptr},
        {"08:30", 8 * 3600 + 1800, nullptr},
        {nullptr, std::nullopt, "'' is not a valid time"},
        {"", std::nullopt, "'' is not a valid time"},
        {"25:00:00", std::nullopt, "'25:00:00' is not a valid time"},
        {"six", std::nullopt, "'six' is not a valid time"},
    };
    for (const TextReadCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        hive.seed(test::ProductSeed(QStringLiteral("\"OffPeakStart\"=-\n")));
        if (c.stored)
            hive.seed(test::ProductSeed(
                QStringLiteral("\"OffPeakStart\"=\"%1\"\n").arg(QString::fromUtf8(c.stored))));
        // A value no case expects, to show a failed read leaves the variable as it was.
        DateTime time = 0.5;
        try {
            product.readTime(QStringLiteral("OffPeakStart"), time);
            EXPECT_EQ(c.error, nullptr);
            // The expected time is built from seconds alone, e.g. "08:30" is 8*3600+1800 = 30600
            // seconds.
            EXPECT_EQ(time, encodeTime(0, 0, int(*c.raw)));
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.text(), QString::fromUtf8(c.error));
            EXPECT_EQ(time, 0.5);
        }
        // Even when reading throws, the missing value has been created empty.
        EXPECT_TRUE(stored("OffPeakStart").has_value()); // a missing one is created empty
    }
}

TEST_F(SettingsStoreTest, RatesAreStoredAsThousandthsAndReadBackAsMoney) {
    const struct {
        const char* box;
        std::int32_t thousandths;
    } cases[] = {{"£0.050", 50}, {"0.05", 50}, {"£1,234.5678", 1234568}, {"£0.0005", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        product.writeRateText(QStringLiteral("MinCallCharge"), QString::fromUtf8(c.box));
        EXPECT_EQ(stored("MinCallCharge"), RegValue::ofDword(c.thousandths));
        Currency charge;
        product.readThousandths(QStringLiteral("MinCallCharge"), charge);
        // Reading multiplies the stored thousandths by ten, e.g. 50 becomes 500 ten-thousandths,
        // £0.05.
        EXPECT_EQ(charge, Currency::fromRaw(std::int64_t(c.thousandths) * 10));
    }
}

TEST_F(SettingsStoreTest, ABoxThatIsNoNumberIsNotWritten) {
    // 35 as a dword; it is checked at the end to show that no failed write changed it.
    hive.seed(test::ProductSeed(QStringLiteral("\"PeakPerSecond\"=dword:00000023\n")));
    // An empty box, a lone pound sign and two decimal points all throw.
    for (const char* box : {"", "£", "1.2.3"}) {
        SCOPED_TRACE(box);
        EXPECT_THROW(product.writeRateText(QStringLiteral("PeakPerSecond"), QString::fromUtf8(box)),
                     ConversionError);
    }
    // For SessionCostAlarm, a text with a repeated point throws.
    for (const char* box : {"1..2", "£2.5.0"}) {
        SCOPED_TRACE(box);
        EXPECT_THROW(
            alarms.writeMoneyText(QStringLiteral("SessionCostAlarm"), QString::fromUtf8(box)),
            ConversionError);
    }
    EXPECT_EQ(stored("PeakPerSecond"), RegValue::ofDword(35));
    // The failed writes did not even create the alarms key.
    EXPECT_FALSE(hive.keyExists(kAlarmsKey));
}

TEST_F(SettingsStoreTest, CostLimitsAreStoredExactlyAsTyped) {
    // For TotalCostAlarm each box is stored as a string exactly as typed, even empty or "abc".
    for (const char* box : {"2.5", "£ 3", "", "abc"}) {
        alarms.writeMoneyText(QStringLiteral("TotalCostAlarm"), QString::fromUtf8(box));
        EXPECT_EQ(hive.value(kAlarmsKey, QStringLiteral("TotalCostAlarm")),
                  RegValue::ofString(QString::fromUtf8(box)));
    }
}

TEST_F(SettingsStoreTest, TimeLimitBoxesGiveWholeMinutesOrZero) {
    const struct {
        const char* box;
        std::int32_t minutes;
    } cases[] = {{"", 0},           {"12", 12},        {"0042", 42}, {"2147483647", 2147483647},
                 {"2147483648", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(MinutesFromText(QString::fromUtf8(c.box)), c.minutes);
        // The written dword is the same number MinutesFromText gives.
        alarms.writeMinutesText(QStringLiteral("TotalTimeAlarm"), QString::fromUtf8(c.box));
        EXPECT_EQ(hive.value(kAlarmsKey, QStringLiteral("TotalTimeAlarm")),
                  RegValue::ofDword(c.minutes));
    }
}

TEST_F(SettingsStoreTest, TimesAreStoredAsTheRegionalLongTime) {
    product.writeTime(QStringLiteral("WeekendStart"), encodeTime(18, 0, 0));
    // The British long time format gives "18:00:00".
    EXPECT_EQ(stored("WeekendStart"), RegValue::ofString(QStringLiteral("18:00:00")));
    RegionalSettings twelveHour = regional;
    // A twelve-hour format; times are written through the regional long time format, so 8:05
    // becomes "08:05:00 AM".
    twelveHour.longTimeFormat = QStringLiteral("%I:%M:%S %p");
    SettingsStore(hive.registry(), twelveHour, kProductKey)
        .writeTime(QStringLiteral("WeekendEnd"), encodeTime(8, 5, 0));
    EXPECT_EQ(stored("WeekendEnd"), RegValue::ofString(QStringLiteral("08:05:00 AM")));
    DateTime read = 0;
    // Reading with the same settings turns the twelve-hour text back into the same time.
    SettingsStore(hive.registry(), twelveHour, kProductKey)
        .readTime(QStringLiteral("WeekendEnd"), read);
    EXPECT_EQ(read, encodeTime(8, 5, 0));
}

} // namespace
} // namespace dvx
