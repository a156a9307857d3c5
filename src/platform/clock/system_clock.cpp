#include "platform/clock/system_clock.h"

#include <QDateTime>
#include <ctime>

namespace dvx {

DateTime SystemClock::now() const {
    return encodeDateTime(QDateTime::currentDateTime());
}

std::int64_t SystemClock::instantMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

// The time since boot, suspends included: a call that stays up while the machine sleeps is
// billed for that time. Where that clock is missing the monotonic one serves.
std::int64_t SystemClock::steadyMs() const {
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace dvx
