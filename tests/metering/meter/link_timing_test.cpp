// Every call is timed as long as its link was held: from the moment the modem link came up to
// the moment it went, whatever the wall clock, other links or the main window do meanwhile. The
// expected seconds are the link's own lifetime as each script holds it, counted by hand.
#include "metering/meter/session_meter.h"

#include "support/fake_clock.h"
#include "support/fake_connection_state.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dvx;

namespace {

enum class Act {
    linkUp,        // the modem link comes up
    linkDown,      // the modem link goes, no other link up
    linkDownLanUp, // the modem link goes while a LAN stays up
    pass,          // time passes (ms), the program ticking every second and at the end
    sleep,         // time passes (ms) without a tick: the machine sleeps, or it is between ticks
    stepWall,      // the wall clock is set (ms, forward or back), no time passes
    windowOpens,   // monitor mode goes off
    monitorAgain,  // monitor mode comes back
    manualStart,   // Manual Start
};

struct Step {
    Act act;
    std::int64_t ms = 0;
};

struct Recorded {
    std::int32_t seconds;
    // The stop's wall-clock time, in seconds after the start's: the wall clock's reading at the
    // moment the link went, steps included.
    std::int64_t stopAfterStartSeconds;
};

struct Situation {
    const char* name;
    std::vector<Step> script;
    std::vector<Recorded> recorded;
};

constexpr std::int64_t kHourMs = 3600 * 1000;

const Situation kSituations[] = {
    {"a plain call",
     {{Act::linkUp}, {Act::pass, 6400}, {Act::linkDown}, {Act::pass, 900}},
     {{6, 6}}},
    {"a LAN up beside the modem",
     {{Act::linkUp}, {Act::pass, 6200}, {Act::linkDownLanUp}, {Act::pass, 30000}},
     {{6, 6}}},
    {"the main window open at the hang-up",
     {{Act::linkUp},
      {Act::pass, 2000},
      {Act::windowOpens},
      {Act::pass, 4100},
      {Act::linkDown},
      {Act::pass, 9000},
      {Act::monitorAgain},
      {Act::pass, 2000}},
     {{6, 6}}},
    {"the wall clock stepped an hour forward",
     {{Act::linkUp},
      {Act::pass, 3000},
      {Act::stepWall, kHourMs},
      {Act::pass, 4000},
      {Act::linkDown},
      {Act::pass, 1000}},
     {{7, 3607}}},
    {"the wall clock stepped an hour back",
     {{Act::linkUp},
      {Act::pass, 3000},
      {Act::stepWall, -kHourMs},
      {Act::pass, 4000},
      {Act::linkDown},
      {Act::pass, 1000}},
     {{7, -3593}}},
    {"a link that flaps: down and up within a second",
     {{Act::linkUp},
      {Act::pass, 6400},
      {Act::linkDown},
      {Act::pass, 300},
      {Act::linkUp},
      {Act::pass, 4000},
      {Act::linkDown},
      {Act::pass, 1000}},
     {{6, 6}, {4, 4}}},
    {"up and down twice between two ticks",
     {{Act::linkUp},
      {Act::sleep, 200},
      {Act::linkDown},
      {Act::sleep, 100},
      {Act::linkUp},
      {Act::sleep, 300},
      {Act::linkDown},
      {Act::pass, 400}},
     {{0, 0}, {0, 0}}},
    {"a suspend with the line up",
     {{Act::linkUp}, {Act::pass, 2000}, {Act::sleep, 600000}, {Act::linkDown}, {Act::pass, 1000}},
     {{602, 602}}},
    {"a manual session keeps its manual stop while the window is open",
     {{Act::windowOpens},
      {Act::manualStart},
      {Act::linkUp},
      {Act::pass, 3000},
      {Act::linkDown},
      {Act::pass, 3000}},
     {}},
};

// The meter, its clocks and its link, played through a script.
class MeterRun {
public:
    MeterRun() { meter.setMonitoring(true); }

    void play(const Step& step) {
        switch (step.act) {
        case Act::linkUp:
            return connection.modemLink(true, clock.read());
        case Act::linkDown:
            return connection.modemLink(false, clock.read());
        case Act::linkDownLanUp:
            return connection.modemLink(false, clock.read(), true);
        case Act::pass:
            for (std::int64_t left = step.ms; left > 0; left -= 1000)
                tickAfter(std::min<std::int64_t>(left, 1000));
            return;
        case Act::sleep:
            return clock.advanceMs(step.ms);
        case Act::stepWall:
            return clock.setInstantMs(clock.instantMs() + step.ms);
        case Act::windowOpens:
            return meter.setMonitoring(false);
        case Act::monitorAgain:
            return meter.setMonitoring(true);
        case Act::manualStart:
            return meter.startSession(SessionKind::manual);
        }
    }

    std::vector<FinishedSession> ended;

private:
    void tickAfter(std::int64_t ms) {
        clock.advanceMs(ms);
        const TickOutcome outcome = meter.tick(AlarmWindowState::hidden);
        ended.insert(ended.end(), outcome.ended.begin(), outcome.ended.end());
    }

    FakeClock clock;
    FakeConnectionState connection;
    RegionalSettings regional = RegionalSettings::british();
    SessionMeter meter{clock, connection, regional};
};

TEST(LinkTiming, EachCallIsRecordedOnceAsLongAsItsLinkWasHeld) {
    qputenv("TZ", "UTC");
    for (const Situation& situation : kSituations) {
        SCOPED_TRACE(situation.name);
        MeterRun run;
        for (const Step& step : situation.script)
            run.play(step);
        ASSERT_EQ(run.ended.size(), situation.recorded.size());
        for (std::size_t i = 0; i < run.ended.size(); ++i) {
            SCOPED_TRACE(i);
            const FinishedSession& session = run.ended[i];
            EXPECT_EQ(session.seconds, situation.recorded[i].seconds);
            EXPECT_EQ(qRound64((session.stop - session.start) * kSecondsPerDay),
                      situation.recorded[i].stopAfterStartSeconds);
        }
    }
}

} // namespace
