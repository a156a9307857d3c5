#pragma once

#include <atomic>
#include <chrono>

struct sqlite3;

namespace dvx {

// The window's priority over work on the hive that runs in the background, on threads other
// than the window's (a long log's check, the session list's reading): while the window is being
// shown and painted, such work pauses, so that on a machine with few cores the window comes up
// as fast with a long log as with an empty one.
class WindowPriority {
public:
    // Asks background work to pause for `moment` from now (or longer, if asked before).
    void pauseBackgroundFor(std::chrono::milliseconds moment);

    // What is left of the pause asked for; zero once it is over.
    std::chrono::milliseconds pauseLeft() const;

    // Waits until the pause asked for is over, on any thread but the main one; costs nothing
    // when none is asked.
    void waitWhilePaused() const;

    // Makes a connection's statements pause whenever background work is asked to, when it was
    // opened on a thread other than the program's main thread. The connection is closed before
    // this priority ends.
    void yieldOffTheMainThread(sqlite3* connection) const;

private:
    using Clock = std::chrono::steady_clock;

    // The end of the pause asked for, in the clock's ticks; zero when none was asked.
    std::atomic<Clock::rep> pausedUntil_{0};
};

} // namespace dvx
