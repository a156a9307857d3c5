#pragma once

#include "platform/clock/clock.h"

namespace dvx {

// The machine's own clock; its steady clock counts the time since boot, a suspend included.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
    std::int64_t instantMs() const override;
    std::int64_t steadyMs() const override;
};

} // namespace dvx
