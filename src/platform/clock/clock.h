#pragma once

#include "base/date_time.h"

#include <cstdint>

namespace dvx {

// One moment as the program's two clocks read it: the local wall-clock time it shows and stores,
// and the steady count that the length of a call is taken from.
struct Moment {
    DateTime wall = 0;
    std::int64_t steadyMs = 0;

    bool operator==(const Moment&) const = default;
};

// The clock the program reads. The local wall clock gives what is shown and the rate in force;
// the steady clock, which no setting of the wall clock moves and which goes on through a
// suspend, gives the length of a call: neither a change to or from daylight-saving time nor a
// clock set by hand or by a time server during a call adds or removes any of its time.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual DateTime now() const = 0;
    // Milliseconds since 1970-01-01 00:00 UTC, as the wall clock reads them.
    virtual std::int64_t instantMs() const = 0;
    // Milliseconds on the steady clock, from an arbitrary origin.
    virtual std::int64_t steadyMs() const = 0;

    Moment read() const { return {now(), steadyMs()}; }
};

} // namespace dvx
