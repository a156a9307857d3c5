// An alarm message is an English sentence with amounts and dates set into it: in a right-to-left
// locale each of them is one isolated piece, so the sentence keeps its order around it; in a
// left-to-right locale the message stays exactly as it always was.
#include "metering/alarms/alarm_messages.h"
#include "metering/money_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace dvx {
namespace {

const QString kFsi(QChar(0x2068));
const QString kPdi(QChar(0x2069));

TEST(MixedDirectionMessages, RightToLeftAmountsAndDatesAreIsolatedPieces) {
    const char* const rightToLeft[] = {"ar_EG.UTF-8", "ps_AF.UTF-8", "fa_IR.UTF-8"};
    const QString arabicDate = QStringLiteral("13 ديس, 2026 05:57:57 ص");
    for (const char* name : rightToLeft) {
        SCOPED_TRACE(name);
        const std::optional<RegionalSettings> rs = RegionalSettings::ofLocale(name);
        if (!rs) {
            ADD_FAILURE() << name << " is missing: install locales-all";
            continue;
        }
        const QString money = MoneyText(Currency::fromUnits(5), *rs);
        EXPECT_EQ(SessionCostAlarmMessage(Currency::fromUnits(5), *rs),
                  "The current session cost has reached " + kFsi + money + kPdi);
        EXPECT_EQ(TotalCostAlarmMessage(arabicDate, Currency::fromUnits(5), *rs),
                  "The total call cost since " + kFsi + arabicDate + kPdi + " has reached " + kFsi +
                      money + kPdi);
        EXPECT_EQ(TotalTimeAlarmMessage(arabicDate, 125), "The total call time since " + kFsi +
                                                              arabicDate + kPdi +
                                                              " has reached 2 minutes, 5 seconds.");
    }
}

TEST(MixedDirectionMessages, LeftToRightMessagesStayAsTheyWere) {
    EXPECT_EQ(SessionCostAlarmMessage(Currency::fromUnits(5), RegionalSettings::british()),
              "The current session cost has reached £5.00");
    EXPECT_EQ(TotalCostAlarmMessage(QStringLiteral("01/02/2026 09:30:00"), Currency::fromUnits(1),
                                    RegionalSettings::british()),
              "The total call cost since 01/02/2026 09:30:00 has reached £1.00");
}

} // namespace
} // namespace dvx
