/*
 * Keeps one shared deadline, the atomic steady-clock tick count `pausedUntil_`, which background
 * threads honour. pauseBackgroundFor only ever moves it later, and waitWhilePaused sleeps until it
 * on any thread but the application's. yieldOffTheMainThread installs a SQLite progress handler,
 * so long statements on other threads wait through the deadline every few thousand steps.
 */
#include "store/registry/window_priority.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <sqlite3.h>
#include <thread>

namespace dvx {

namespace {

// SQLite calls back after this many of its steps: often enough to pause within a millisecond,
// seldom enough to cost nothing.
constexpr int kStepsBetweenLooks = 4000;

// Without an application object no thread counts as the main one, so every thread pauses.
bool OnMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

int PauseWhileAsked(void* priority) {
    static_cast<const WindowPriority*>(priority)->waitWhilePaused();
    // Returning zero lets SQLite go on with the statement once the pause is over.
    return 0;
}

} // namespace

void WindowPriority::pauseBackgroundFor(std::chrono::milliseconds moment) {
    const Clock::rep until = (Clock::now() + moment).time_since_epoch().count();
    Clock::rep asked = pausedUntil_.load(std::memory_order_relaxed);
    // The loop only raises the deadline, so a shorter pause asked after a longer one leaves the
    // longer one; a failed exchange reloads `asked` and tries again.
    while (asked < until && !pausedUntil_.compare_exchange_weak(asked, until))
        ;
}

std::chrono::milliseconds WindowPriority::pauseLeft() const {
    const Clock::rep until = pausedUntil_.load(std::memory_order_relaxed);
    if (until == 0)
        return std::chrono::milliseconds(0);
    const Clock::duration left = Clock::time_point(Clock::duration(until)) - Clock::now();
    return std::max(std::chrono::ceil<std::chrono::milliseconds>(left),
                    std::chrono::milliseconds(0));
}

void WindowPriority::waitWhilePaused() const {
    const Clock::rep until = pausedUntil_.load(std::memory_order_relaxed);
    if (until == 0 || OnMainThread())
        return;
    const Clock::time_point end{Clock::duration(until)};
    if (Clock::now() < end)
        std::this_thread::sleep_until(end);
}

void WindowPriority::yieldOffTheMainThread(sqlite3* connection) const {
    if (!OnMainThread())
        sqlite3_progress_handler(connection, kStepsBetweenLooks, &PauseWhileAsked,
                                 const_cast<WindowPriority*>(this));
}

} // namespace dvx
