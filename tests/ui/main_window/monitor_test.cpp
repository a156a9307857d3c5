// The monitor's four states and what a tick does in each.
#include "support/main_window_test.h"

#include <QRegularExpression>

#include <QStatusBar>
#include <QTimer>

namespace dvx {
namespace {

struct TickCase {
    const char* state;
    bool monitoring;
    bool charging;
    ConnectionState connection;
    bool chargingAfter;
    int queries;               // how often the connection is asked
    std::int32_t secondsAfter; // the session has run 30 seconds when the tick comes
    std::int32_t totalAfter;   // an end adds the seconds of the last update: none here
};

const ConnectionState kNone{false, false};
const ConnectionState kModem{true, true};
const ConnectionState kLan{true, false};

const TickCase kTickCases[] = {
    {"idle, watching, no connection", true, false, kNone, false, 1, 0, 0},
    {"idle, watching, modem starts a session", true, false, kModem, true, 1, 0, 0},
    {"idle, watching, LAN starts nothing", true, false, kLan, false, 1, 0, 0},
    {"charging, watching, modem updates", true, true, kModem, true, 1, 30, 0},
    {"charging, watching, no connection ends", true, true, kNone, false, 1, 0, 0},
    {"charging, watching, LAN ends the modem's session", true, true, kLan, false, 1, 0, 0},
    {"idle, not watching, only looks for a call to name", false, false, kModem, false, 1, 0, 0},
    {"charging, not watching, modem up: updates", false, true, kModem, true, 1, 30, 0},
    // The meter asks, and once the session is over the window asks to say what it sees.
    {"charging, not watching, modem gone: ends", false, true, kNone, false, 2, 0, 0},
};

class MonitorStateTest : public ConfiguredWindowTest,
                         public ::testing::WithParamInterface<TickCase> {};

TEST_P(MonitorStateTest, EachStateTicksAsItsTableSays) {
    const TickCase& c = GetParam();
    window.SetMonitoring(false);
    window.SetCharging(c.charging); // as at start-up, the timer runs from here
    clock.advanceSeconds(30);
    window.SetMonitoring(c.monitoring);
    connection.state = c.connection;
    connection.queries = 0;
    tick();
    EXPECT_EQ(window.meter().charging(), c.chargingAfter);
    EXPECT_EQ(connection.queries, c.queries);
    EXPECT_EQ(window.meter().sessionSeconds(), c.secondsAfter);
    EXPECT_EQ(window.meter().totalSeconds(), c.totalAfter);
    EXPECT_TRUE(window.DurationTimer->isActive());
}

INSTANTIATE_TEST_SUITE_P(States, MonitorStateTest, ::testing::ValuesIn(kTickCases),
                         [](const ::testing::TestParamInfo<TickCase>& info) {
                             QString name = QString::fromLatin1(info.param.state);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

TEST_F(ConfiguredWindowTest, AModemConnectionStartsAnAutomaticSessionCostingTheMinimum) {
    watch();
    connection.dialUp();
    tick();
    EXPECT_TRUE(window.meter().charging());
    EXPECT_EQ(status(), "Charging call...");
    EXPECT_EQ(window.SB->accessibleName(), "Charging call...");
    EXPECT_EQ(window.meter().connectionName(), "Automatic Connection");
    EXPECT_EQ(window.meter().sessionCharge(), Currency::fromRaw(kMinimumRaw));
    EXPECT_EQ(trayHint(), "Dorvantix - Call time 0 seconds.  Cost £0.05");
    EXPECT_TRUE(window.meter().alarmsArmed().sessionCost &&
                window.meter().alarmsArmed().sessionTime &&
                window.meter().alarmsArmed().totalCost && window.meter().alarmsArmed().totalTime);
}

TEST_F(ConfiguredWindowTest, TheSessionCountsFromTheTickThatSawTheModem) {
    watch();
    clock.advanceSeconds(500); // the modem was up before the program looked
    connection.dialUp();
    tick();
    tickAfter(7);
    EXPECT_EQ(window.meter().sessionSeconds(), 7);
}

TEST_F(ConfiguredWindowTest, HangingUpEndsTheSessionAndAddsItToTheTotals) {
    startAutomaticSession();
    tickAfter(100);
    const Currency charge = window.meter().sessionCharge();
    EXPECT_EQ(charge, Currency::fromRaw(583)); // 350 / 60 x 100, above the minimum
    connection.hangUp();
    tickAfter(1);
    EXPECT_FALSE(window.meter().charging());
    EXPECT_EQ(status(), "Not Connected");
    EXPECT_EQ(trayHint(), "Dorvantix - Not Connected");
    EXPECT_EQ(floatingTime(), "Not Connected");
    EXPECT_EQ(floatingCost(), "");
    // The stop is the tick that saw no connection, but the session's seconds are those of
    // its last update.
    EXPECT_EQ(window.meter().totalSeconds(), 100);
    EXPECT_EQ(window.meter().totalCharges(), charge);
    EXPECT_EQ(window.meter().sessionSeconds(), 0);
    EXPECT_EQ(window.meter().sessionCharge(), Currency());
    EXPECT_DOUBLE_EQ(window.meter().sessionStop(), clock.now());
    EXPECT_FALSE(window.meter().alarmsArmed().sessionCost ||
                 window.meter().alarmsArmed().sessionTime ||
                 window.meter().alarmsArmed().totalCost || window.meter().alarmsArmed().totalTime);
}

// A session the modem started ends when the modem goes, though a LAN stays up; the record holds
// the seconds it had when the modem was last seen.
TEST_F(ConfiguredWindowTest, ALanConnectionLeftUpEndsTheSessionTheModemStarted) {
    startAutomaticSession();
    tickAfter(10);
    connection.lan();
    tickAfter(1);
    EXPECT_FALSE(window.meter().charging());
    EXPECT_EQ(status(), "Not Connected");
    EXPECT_EQ(window.meter().totalSeconds(), 10);
    EXPECT_EQ(hive.sessionLog.SessionRecordNames(), QStringList{"0"});
}

// The main window open (monitor mode off): the hang-up still ends the call, which is recorded
// at once with its stop at the tick that saw it.
TEST_F(ConfiguredWindowTest, AnAutomaticSessionEndsAtTheHangUpWhileMonitorModeIsOff) {
    startAutomaticSession();
    window.SetMonitoring(false);
    tickAfter(40);
    EXPECT_TRUE(window.meter().charging());
    EXPECT_EQ(window.meter().sessionSeconds(), 40);
    connection.hangUp();
    tickAfter(1);
    EXPECT_FALSE(window.meter().charging());
    EXPECT_EQ(window.meter().totalSeconds(), 40);
    EXPECT_DOUBLE_EQ(window.meter().sessionStop(), clock.now());
    EXPECT_EQ(hive.sessionLog.SessionRecordNames(), QStringList{"0"});
}

TEST_F(ConfiguredWindowTest, AMonitorTickRestartsTheTimerSoTheNextComesAFullSecondLater) {
    watch();
    window.DurationTimer->stop();
    tick();
    EXPECT_TRUE(window.DurationTimer->isActive());
    EXPECT_EQ(window.DurationTimer->interval(), 1000);
}

TEST_F(ConfiguredWindowTest, SetMonitoringMirrorsTheStateInTheTrayMenu) {
    for (bool on : {true, false, true}) {
        window.SetMonitoring(on);
        EXPECT_EQ(window.meter().monitoring(), on);
        EXPECT_EQ(window.mnuMonitor->isChecked(), on);
    }
}

} // namespace
} // namespace dvx
