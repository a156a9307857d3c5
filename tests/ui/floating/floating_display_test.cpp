// The floating display as the user switches it: both menus, the tray icon's double click,
// closing its window, and its state and place kept in the hive across a restart.
#include "store/settings/store_keys.h"
#include "support/fake_clock.h"
#include "support/fake_connection_state.h"
#include "support/fake_dialogs.h"
#include "support/fake_run_list.h"
#include "support/monitored_window.h"
#include "support/store_hive.h"
#include "ui/floating/frm_float.h"
#include "ui/main_window/frm_main.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

using namespace dvx;

namespace {

// Each test runs a main window over its own hive and fakes. It can end the window and start a new
// one over the same hive to see what a restart reads back.
class FloatingDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Registry registry = hive_.registry();
        registry.WriteRegInteger(kProductKey, QStringLiteral("FirstRun"), 1);
        for (const char* name : {"OffPeakStart", "WeekendStart"})
            registry.WriteRegString(kProductKey, QString::fromLatin1(name),
                                    QStringLiteral("18:00:00"));
        for (const char* name : {"OffPeakEnd", "WeekendEnd"})
            registry.WriteRegString(kProductKey, QString::fromLatin1(name),
                                    QStringLiteral("08:00:00"));
    }
    // Ends the program while the hive and fakes it was built from still exist.
    void TearDown() override { main_.reset(); }

    // Builds a fresh window from whatever the hive holds now. FormCreate runs before any test
    // touches the menus or frmFloat.
    void startProgram() {
        main_ = std::make_unique<test::MonitoredWindow>(test::WindowParts{
            clock_, connection_, dialogs_, RegionalSettings::british(), runList_, hive_});
        main_->FormCreate();
    }
    void endProgram() { main_.reset(); }

    // Starts at −1, a value no check here expects, so an unread value cannot pass as 0 or 1.
    std::int32_t stored(const char* name) const {
        std::int32_t value = -1;
        hive_.registry().ReadRegInteger(kProductKey, QString::fromLatin1(name), value, false);
        return value;
    }
    // Shown, both check marks and the stored value agree, and say `shown`.
    void expectSwitched(bool shown) {
        EXPECT_EQ(main_->settings().FloatingShown, shown);
        EXPECT_EQ(main_->frmFloat->isVisible(), shown);
        EXPECT_EQ(main_->mnuFloatingDisplay->isChecked(), shown);
        EXPECT_EQ(main_->mnuFloatingDisplayPopUp->isChecked(), shown);
        EXPECT_EQ(stored("FloatingDisplay"), shown ? 1 : 0);
    }

    test::StoreHive hive_;
    FakeClock clock_;
    FakeRunList runList_;
    FakeConnectionState connection_;
    FakeDialogs dialogs_;
    std::unique_ptr<TfrmMain> main_;
};

} // namespace

// The two menus share one switch: each trigger flips it, and the other menu's check mark follows.
TEST_F(FloatingDisplayTest, EitherMenuSwitchesItOnAndOff) {
    startProgram();
    expectSwitched(false);
    main_->mnuFloatingDisplay->trigger();
    expectSwitched(true);
    main_->mnuFloatingDisplayPopUp->trigger();
    expectSwitched(false);
    main_->mnuFloatingDisplayPopUp->trigger();
    expectSwitched(true);
    main_->mnuFloatingDisplay->trigger();
    expectSwitched(false);
}

// Closing the window by hand must clear the setting, both check marks and the stored value, as a
// menu would.
TEST_F(FloatingDisplayTest, ClosingItsWindowSwitchesItOff) {
    startProgram();
    main_->mnuFloatingDisplay->trigger();
    main_->frmFloat->close();
    expectSwitched(false);
}

TEST_F(FloatingDisplayTest, TheTrayIconsDoubleClickHidesIt) {
    startProgram();
    main_->mnuFloatingDisplayPopUp->trigger();
    main_->CoolTrayIconDblClick();
    expectSwitched(false);
    // Hidden already: it stays hidden and the stored value is written again.
    hive_.registry().DeleteRegValue(kProductKey, QStringLiteral("FloatingDisplay"));
    main_->CoolTrayIconDblClick();
    expectSwitched(false);
}

TEST_F(FloatingDisplayTest, ItsStateAndPlaceComeBackAfterARestart) {
    startProgram();
    EXPECT_EQ(main_->frmFloat->pos(), QPoint(0, 0)); // nothing stored yet: the top left corner
    main_->mnuFloatingDisplay->trigger();
    main_->frmFloat->move(321, 123);
    // The place is in the hive once the window has been destroyed.
    endProgram();
    EXPECT_EQ(stored("FloatLeft"), 321);
    EXPECT_EQ(stored("FloatTop"), 123);

    startProgram();
    expectSwitched(true);
    EXPECT_EQ(main_->frmFloat->pos(), QPoint(321, 123));
    // Moved while shown, then hidden: the place is still written at exit.
    main_->frmFloat->move(40, 50);
    main_->mnuFloatingDisplay->trigger();
    endProgram();

    startProgram();
    expectSwitched(false);
    EXPECT_EQ(main_->frmFloat->pos(), QPoint(40, 50));
}

// Set Changes writes the place while the program goes on running.
TEST_F(FloatingDisplayTest, SetChangesWritesItsPlace) {
    startProgram();
    main_->frmFloat->move(77, 88);
    main_->btnSetChangesClick();
    EXPECT_EQ(stored("FloatLeft"), 77);
    EXPECT_EQ(stored("FloatTop"), 88);
}

TEST_F(FloatingDisplayTest, ItsLinesAreKeptCurrentWhileHidden) {
    startProgram();
    EXPECT_EQ(main_->frmFloat->timeText(), QStringLiteral("Not Connected"));
    connection_.dialUp();
    // The first tick sees the call start at the clock's time. After 61 seconds the second tick
    // gives 1 minute, 1 second.
    main_->DurationTimerTimer();
    clock_.advanceSeconds(61);
    main_->DurationTimerTimer();
    EXPECT_FALSE(main_->frmFloat->isVisible());
    EXPECT_EQ(main_->frmFloat->timeText(), QStringLiteral("Call time 1 minutes, 1 seconds."));
    const QString cost = main_->frmFloat->costText();
    // The pound sign comes from the British regional settings given at start.
    EXPECT_TRUE(cost.startsWith(QStringLiteral("Cost £")));
    // Showing the window puts the texts kept while hidden into its labels unchanged.
    main_->mnuFloatingDisplay->trigger();
    EXPECT_EQ(main_->frmFloat->lblTime->text(), QStringLiteral("Call time 1 minutes, 1 seconds."));
    EXPECT_EQ(main_->frmFloat->lblCost->text(), cost);
}
