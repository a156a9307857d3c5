// The running billing period against its budget, as the window watches it at each tick: a call
// that sends the period's pace over the budget is told once, on the desktop and in the status
// bar; spending it all is told once more; the hive keeps what was told.
#include "support/main_window_test.h"

#include "store/settings/store_keys.h"

namespace dvx {
namespace {

// On Tuesday 3 March 2026 at 12:00, 2.5 of March's 31 days are gone and no earlier period holds
// a call: the running call's 5p minimum charge at that pace heads for 5p x 31 / 2.5 = £0.62.
TEST_F(ConfiguredWindowTest, APeriodGoingOverItsBudgetIsToldOncePerState) {
    hive.seed(test::ProductSeed(QStringLiteral("\"PeriodBudget\"=\"£0.08\"\n")));
    window.FormCreate();
    startAutomaticSession();
    const auto budgetNotes = [this] {
        QStringList texts;
        for (const DesktopNotification& sent : notifier.sent)
            if (sent.kind == QLatin1String("budget"))
                texts << sent.body;
        return texts;
    };
    EXPECT_EQ(budgetNotes(),
              QStringList{"At this pace this period's calls will cost £0.62, over your budget "
                          "of £0.08"});
    EXPECT_EQ(status(), budgetNotes().last());
    tickAfter(30);
    connection.hangUp();
    tick();
    EXPECT_EQ(budgetNotes().size(), 1);
    // A second call: 5p and 5p spend the 8p.
    automaticSession(30);
    EXPECT_EQ(budgetNotes().size(), 2);
    EXPECT_EQ(budgetNotes().last(),
              "This period's calls have cost £0.10: your budget of £0.08 is spent");
    tickAfter(5);
    EXPECT_EQ(budgetNotes().size(), 2);
    EXPECT_EQ(hive.value(kProductKey, QStringLiteral("PeriodBudgetTold"))->text,
              QStringLiteral("2026-03-01 3"));
}

TEST_F(ConfiguredWindowTest, WithoutABudgetNothingIsTold) {
    window.FormCreate();
    automaticSession(600);
    for (const DesktopNotification& sent : notifier.sent)
        EXPECT_NE(sent.kind, QLatin1String("budget"));
    EXPECT_FALSE(hive.value(kProductKey, QStringLiteral("PeriodBudgetTold")).has_value());
}

} // namespace
} // namespace dvx
