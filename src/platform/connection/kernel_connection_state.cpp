#include "platform/connection/kernel_connection_state.h"

#include "platform/connection/interface_dump.h"

#include <utility>

namespace dvx {

// The link as it was when the program started is no change: a call already up then is timed
// from the first tick that sees it.
KernelConnectionState::KernelConnectionState(const Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock) {
    if (watch_.inSync())
        modemUp_ = watch_.state().viaModem;
    else if (const auto dumped = DumpConnectionState())
        modemUp_ = dumped->viaModem;
    connect(&watch_, &LinkEventWatch::changed, this,
            [this] { noteModem(watch_.state().viaModem); });
}

ConnectionState KernelConnectionState::query() {
    if (watch_.inSync()) {
        lastAnswer_ = watch_.state();
    } else if (const auto dumped = DumpConnectionState()) {
        lastAnswer_ = *dumped;
        noteModem(lastAnswer_.viaModem);
    }
    return lastAnswer_;
}

std::vector<ModemLinkChange> KernelConnectionState::takeModemLinkChanges() {
    return std::exchange(changes_, {});
}

void KernelConnectionState::noteModem(bool up) {
    if (up == modemUp_)
        return;
    modemUp_ = up;
    if (changes_.size() == kMostChangesKept)
        changes_.erase(changes_.begin());
    changes_.push_back({up, clock_.read()});
}

} // namespace dvx
