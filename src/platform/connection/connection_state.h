#pragma once

#include "platform/clock/clock.h"

#include <vector>

namespace dvx {

// What the system says about the machine's connection: whether any connection exists and
// whether it goes through a modem.
struct ConnectionState {
    bool connected = false;
    bool viaModem = false;

    bool operator==(const ConnectionState&) const = default;
};

// The modem link came up or went down, at the moment the program learnt of it.
struct ModemLinkChange {
    bool up = false;
    Moment at;

    bool operator==(const ModemLinkChange&) const = default;
};

// The connection-state query that the session monitor asks once a second, and the changes of
// the modem link between two asks, so that a call is timed from its link rather than from the
// tick that first sees it.
class ConnectionStateSource {
public:
    virtual ~ConnectionStateSource() = default;
    virtual ConnectionState query() = 0;
    // The modem link's changes since the last take, oldest first. A source that cannot tell
    // them gives none, and calls are timed from the ticks.
    virtual std::vector<ModemLinkChange> takeModemLinkChanges() { return {}; }
};

} // namespace dvx
