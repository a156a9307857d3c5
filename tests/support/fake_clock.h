#pragma once

#include "platform/clock/clock.h"

#include <QDateTime>

namespace dvx {

// A clock that stands still until a test moves it. It keeps the wall clock's instant and the
// steady clock's count apart: time that passes moves both, a step of the wall clock (a user
// setting it, a time server) moves the wall clock alone. The local time is the instant in the
// process's time zone, so a test that sets TZ sees daylight-saving changes.
class FakeClock final : public Clock {
public:
    DateTime now() const override;
    std::int64_t instantMs() const override { return instantMs_; }
    std::int64_t steadyMs() const override { return steadyMs_; }

    // Steps the wall clock to a local date and time of the process's time zone.
    void setLocal(const QDateTime& local);
    // Steps the wall clock to an instant.
    void setInstantMs(std::int64_t ms) { instantMs_ = ms; }
    // Steps the wall clock forward (or back, for a negative count) without time passing.
    void stepWallSeconds(std::int64_t seconds) { instantMs_ += seconds * 1000; }
    // Time passes: both clocks move on.
    void advanceSeconds(std::int64_t seconds) { advanceMs(seconds * 1000); }
    void advanceMs(std::int64_t ms) {
        instantMs_ += ms;
        steadyMs_ += ms;
    }

private:
    // Tuesday 2026-03-03 12:00:00 UTC, a peak-time weekday.
    std::int64_t instantMs_ = 1772539200000;
    // Some hours after boot.
    std::int64_t steadyMs_ = 5 * 3600 * 1000;
};

} // namespace dvx
