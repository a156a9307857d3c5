#pragma once

#include "platform/connection/connection_state.h"
#include "platform/connection/link_event_watch.h"

#include <QObject>
#include <vector>

namespace dvx {

class Clock;

// The connection state read from the kernel's network interfaces: connected when an interface
// other than loopback is up and running, through a modem when such an interface is a modem link.
// The answer is kept current from the kernel's link events, so a query costs nothing; where the
// events cannot be followed, each query reads every interface afresh, and a read that fails
// repeats the last answer rather than report a hang-up that did not happen.
//
// Each change of the modem link is noted with the moment its event arrived (without link events,
// the moment a query first saw it), so that a call is timed from its link to well under a second.
class KernelConnectionState : public QObject, public ConnectionStateSource {
    Q_OBJECT

public:
    explicit KernelConnectionState(const Clock& clock, QObject* parent = nullptr);

    ConnectionState query() override;
    std::vector<ModemLinkChange> takeModemLinkChanges() override;

    // Whether queries are answered from the link events rather than by reading every interface.
    bool followsLinkEvents() const { return watch_.inSync(); }

private:
    // Changes kept for a taker that does not come: the oldest go first.
    static constexpr std::size_t kMostChangesKept = 256;

    void noteModem(bool up);

    const Clock& clock_;
    LinkEventWatch watch_;
    ConnectionState lastAnswer_;
    bool modemUp_ = false;
    std::vector<ModemLinkChange> changes_;
};

} // namespace dvx
