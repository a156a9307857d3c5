#pragma once

#include "platform/connection/connection_state.h"

#include <utility>
#include <vector>

namespace dvx {

// A connection state that a test sets; it counts how often it was asked. The state alone is
// what a source without link events gives, seen by the ticks; modemLink() also tells the change
// with its moment, as the kernel's link events do.
class FakeConnectionState final : public ConnectionStateSource {
public:
    ConnectionState query() override {
        ++queries;
        return state;
    }
    std::vector<ModemLinkChange> takeModemLinkChanges() override {
        return std::exchange(changes, {});
    }

    void hangUp() { state = {}; }
    void dialUp() { state = {true, true}; }
    void lan() { state = {true, false}; }

    // The modem link comes up or goes at `at`; another link (a LAN) may stay up beside it.
    void modemLink(bool up, const Moment& at, bool lanUp = false) {
        state = {up || lanUp, up};
        changes.push_back({up, at});
    }

    ConnectionState state;
    std::vector<ModemLinkChange> changes;
    int queries = 0;
};

} // namespace dvx
