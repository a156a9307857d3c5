/*
 * Exercises TCoolTrayIcon against a FakeTrayHost, whose first argument chooses a StatusNotifier
 * tray and whose second says whether a tray is there at start. The tests change what the host
 * reports, then either call followTrayHost() or fire the host's stored changed callback so that
 * the icon takes in the new state. On top of that state the tests check the hint and tip, showing,
 * hiding and minimising the main window, which activations are reported, and the grace time before
 * a missing tray is acted on. They also check when the real QSystemTrayIcon child is made and that
 * a destroyed icon no longer hears the host.
 */
#include "ui/tray/cool_tray_icon.h"

#include "support/fake_tray_host.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace dvx {
namespace {

class CoolTrayIconTest : public ::testing::Test {
protected:
    // What the desktop's tray reports when the icon is activated.
    void activate(QSystemTrayIcon::ActivationReason reason) {
        // Emits the icon child's own activated signal, as the desktop would; this relies on the
        // icon having been made, which in this fixture happens at construction because a tray is
        // there.
        emit tray.findChild<QSystemTrayIcon*>()->activated(reason);
    }

    // The window and the host are declared before the tray, so they are built first and destroyed
    // after it; the tray is given both.
    QWidget mainWindow;
    FakeTrayHost host{false, true};
    TCoolTrayIcon tray{&mainWindow, host};
};

TEST_F(CoolTrayIconTest, KeepsTheFullHintButCutsTheTip) {
    const QString hint =
        QStringLiteral("Dorvantix - Call time 123456 minutes, 59 seconds.  Cost £1,234,567.89");
    tray.setHint(hint);
    EXPECT_EQ(tray.hint(), hint);
    // The hint is 69 characters and only the tip is cut, here to its first 63 characters, so it
    // ends at "Cost £1,234,".
    EXPECT_EQ(tray.tip(), hint.left(63));
    // Turning the hint off empties the tip.
    tray.setShowHint(false);
    EXPECT_EQ(tray.tip(), QString());
}

TEST_F(CoolTrayIconTest, ShowsAndHidesTheMainWindow) {
    EXPECT_FALSE(mainWindow.isVisible());
    tray.ShowFromTray();
    EXPECT_TRUE(mainWindow.isVisible());
    tray.HideToTray();
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(CoolTrayIconTest, MinimisingHidesTheWindowIntoTheTray) {
    tray.ShowFromTray();
    mainWindow.setWindowState(Qt::WindowMinimized);
    // The state change only reaches the tray once events are processed.
    QApplication::processEvents();
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_TRUE(tray.iconVisible());
    tray.ShowFromTray();
    EXPECT_TRUE(mainWindow.isVisible());
    // ShowFromTray also lifts the minimised state, not just the hiding.
    EXPECT_FALSE(mainWindow.isMinimized());
}

TEST_F(CoolTrayIconTest, MinimisingLeavesTheWindowWhenNotAskedTo) {
    tray.MinimizeToTray = false;
    tray.ShowFromTray();
    mainWindow.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(CoolTrayIconTest, IsThereFromCreationToRemoval) {
    EXPECT_TRUE(tray.iconVisible());
    QMenu menu;
    tray.setPopupMenu(&menu);
    EXPECT_EQ(tray.popupMenu(), &menu);
    tray.RemoveIcon();
    EXPECT_FALSE(tray.iconVisible());
}

// On a plain tray only a double click counts as OnDblClick; on a StatusNotifier tray a single
// Trigger counts too, and context or middle clicks never do.
TEST_F(CoolTrayIconTest, ReportsTheDoubleClickAndOnAStatusNotifierTrayTheActivation) {
    const struct {
        bool statusNotifier;
        QSystemTrayIcon::ActivationReason reason;
        int reported;
    } cases[] = {
        {false, QSystemTrayIcon::DoubleClick, 1}, {false, QSystemTrayIcon::Trigger, 0},
        {false, QSystemTrayIcon::Context, 0},     {false, QSystemTrayIcon::MiddleClick, 0},
        {true, QSystemTrayIcon::Trigger, 1},      {true, QSystemTrayIcon::DoubleClick, 1},
        {true, QSystemTrayIcon::Context, 0},      {true, QSystemTrayIcon::MiddleClick, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "status notifier " << c.statusNotifier << ", reason " << c.reason);
        host.isStatusNotifier = c.statusNotifier;
        // A new spy for each case, so counts from earlier cases do not add up.
        QSignalSpy doubleClicks(&tray, &TCoolTrayIcon::OnDblClick);
        activate(c.reason);
        EXPECT_EQ(doubleClicks.count(), c.reported);
    }
}

class WithoutTrayTest : public CoolTrayIconTest {
protected:
    // The tray is there at construction; the host then reports it gone, and followTrayHost makes
    // the icon take that in.
    WithoutTrayTest() {
        host.isThere = false;
        tray.followTrayHost();
    }
};

TEST_F(WithoutTrayTest, MinimisingLeavesTheWindowMinimised) {
    EXPECT_FALSE(tray.trayPresent());
    tray.ShowFromTray();
    mainWindow.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(mainWindow.isMinimized());
}

TEST_F(WithoutTrayTest, HidingMinimisesInstead) {
    tray.ShowFromTray();
    tray.HideToTray();
    QApplication::processEvents();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(mainWindow.isMinimized());
}

TEST_F(WithoutTrayTest, SaysSoOnceTheGraceTimeHasPassed) {
    QSignalSpy missing(&tray, &TCoolTrayIcon::trayMissing);
    // Waits up to three grace times and expects exactly one signal.
    EXPECT_TRUE(missing.wait(TCoolTrayIcon::kTrayGraceMs * 3));
    EXPECT_EQ(missing.count(), 1);
}

TEST_F(WithoutTrayTest, ATrayThatComesLaterTakesTheWindowAgain) {
    tray.ShowFromTray();
    host.isThere = true;
    // A tray that turns up later is taken in through the same followTrayHost call.
    tray.followTrayHost();
    EXPECT_TRUE(tray.trayPresent());
    tray.HideToTray();
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(CoolTrayIconTest, AWindowHiddenInATrayThatGoesAwayComesBackMinimised) {
    tray.HideToTray();
    ASSERT_FALSE(mainWindow.isVisible());
    host.isThere = false;
    tray.followTrayHost();
    // Right after the tray goes the window stays hidden, because a restarting host may come back
    // within the grace time.
    EXPECT_FALSE(mainWindow.isVisible()); // a host that restarts comes back within the grace
    EXPECT_TRUE(QTest::qWaitFor([this] { return mainWindow.isVisible(); },
                                TCoolTrayIcon::kTrayGraceMs * 3));
    EXPECT_TRUE(mainWindow.isMinimized());
}

TEST_F(CoolTrayIconTest, AWindowHiddenInATrayThatComesBackStaysThere) {
    tray.HideToTray();
    host.isThere = false;
    tray.followTrayHost();
    host.isThere = true;
    // The tray returns before the grace time ends, so the pending restore must not happen.
    tray.followTrayHost();
    // Waits past the grace time for a window that must not show.
    EXPECT_FALSE(QTest::qWaitFor([this] { return mainWindow.isVisible(); },
                                 TCoolTrayIcon::kTrayGraceMs + 1000));
}

// The kind of tray is settled for good when the first icon is made, so it is made only once a
// tray is there.
TEST(CoolTrayIcon, MakesTheIconWhenATrayFirstAppears) {
    QWidget mainWindow;
    FakeTrayHost host{true, false};
    TCoolTrayIcon tray(&mainWindow, host);
    tray.setIcon(QIcon(QPixmap(16, 16)));
    QMenu menu;
    tray.setPopupMenu(&menu);
    tray.followTrayHost();
    EXPECT_EQ(tray.findChild<QSystemTrayIcon*>(), nullptr);
    // With no tray yet, no icon is made and the host has settled nothing.
    EXPECT_EQ(host.settled, 0);
    host.isThere = true;
    tray.followTrayHost();
    // A second call with the tray still there settles nothing more: settled stays 1.
    tray.followTrayHost();
    const auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(host.settled, 1);
    // The menu and icon given before the icon existed are carried over onto it when it is made.
    EXPECT_EQ(icon->contextMenu(), &menu);
    EXPECT_FALSE(icon->icon().isNull());
}

// Only a StatusNotifier item has a status; asked for before the icon is made, attention is
// what the item's status starts with.
TEST(CoolTrayIcon, AStatusNotifierItemNeedsAttentionWhileAskedTo) {
    const struct {
        bool statusNotifier;
        bool askedBeforeTheTrayCame;
        const char* asking;
        const char* notAsking;
    } cases[] = {
        {true, false, "NeedsAttention", "Active"},
        {true, true, "NeedsAttention", "Active"},
        {false, false, "", ""},
        {false, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "status notifier " << c.statusNotifier << ", asked before the tray came "
                     << c.askedBeforeTheTrayCame);
        QWidget mainWindow;
        // When attention is asked for before the tray came, the host starts without a tray, so
        // attention is set before any icon exists.
        FakeTrayHost host{c.statusNotifier, !c.askedBeforeTheTrayCame};
        TCoolTrayIcon tray(&mainWindow, host);
        tray.setIcon(QIcon(QPixmap(16, 16)));
        tray.setNeedsAttention(true);
        host.isThere = true;
        tray.followTrayHost();
        EXPECT_TRUE(tray.needsAttention());
        EXPECT_EQ(tray.statusNotifierStatus(), QString::fromLatin1(c.asking));
        tray.setNeedsAttention(false);
        EXPECT_FALSE(tray.needsAttention());
        EXPECT_EQ(tray.statusNotifierStatus(), QString::fromLatin1(c.notAsking));
    }
}

// The component follows what the host tells of its tray, and asks it nothing in between.
TEST(CoolTrayIcon, FollowsTheTrayWhenTheHostTellsOfAChange) {
    QWidget mainWindow;
    FakeTrayHost host{false, false};
    TCoolTrayIcon tray(&mainWindow, host);
    tray.setIcon(QIcon(QPixmap(16, 16)));
    ASSERT_TRUE(host.changed);
    host.isThere = true;
    // Setting isThere alone changes nothing; the tray only rereads the host when its changed
    // callback runs.
    EXPECT_FALSE(tray.trayPresent());
    host.changed();
    EXPECT_TRUE(tray.trayPresent());
    EXPECT_NE(tray.findChild<QSystemTrayIcon*>(), nullptr);
    host.isThere = false;
    host.changed();
    EXPECT_FALSE(tray.trayPresent());
}

// The host keeps the icon's call for when a tray comes; once the icon is destroyed that call
// reaches nothing of it: a tray that comes afterwards gets no icon made for it (and the
// sanitizers' run sees no use of the destroyed icon).
TEST(CoolTrayIcon, NoLongerFollowsTheHostOnceGone) {
    QWidget mainWindow;
    FakeTrayHost host{false, false};
    auto tray = std::make_unique<TCoolTrayIcon>(&mainWindow, host);
    ASSERT_TRUE(host.changed);
    // The callback stays stored in the host after the icon is destroyed; calling it below must
    // make no icon.
    tray.reset();
    host.isThere = true;
    host.changed();
    EXPECT_EQ(host.settled, 0) << "an icon was made for a tray that came after it was destroyed";
    EXPECT_TRUE(mainWindow.findChildren<QSystemTrayIcon*>().isEmpty());
}

TEST(CoolTrayIcon, SaysNothingWhenATrayIsThereAtStart) {
    QWidget mainWindow;
    FakeTrayHost host{true, true};
    TCoolTrayIcon tray(&mainWindow, host);
    // A tray is present from the start, so waiting past the grace time must bring no trayMissing.
    QSignalSpy missing(&tray, &TCoolTrayIcon::trayMissing);
    // Waits past the grace time for a signal that must not come.
    EXPECT_FALSE(missing.wait(TCoolTrayIcon::kTrayGraceMs + 1000));
}

} // namespace
} // namespace dvx
