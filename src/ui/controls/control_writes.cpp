/*
 * Holds the last write to each control until the controls exist, then replays the held writes in
 * the order they were first made.
 */
#include "ui/controls/control_writes.h"

#include <algorithm>

namespace dvx {

void ControlWrites::controlsBuilt() {
    built_ = true;
    // Setting built_ before replaying means that a write made during the replay runs at once;
    // std::exchange leaves kept_ empty.
    for (const auto& [control, write] : std::exchange(kept_, {}))
        write();
}

void ControlWrites::keep(const void* control, std::function<void()> write) {
    if (built_)
        return write();
    // A second write to the same control replaces the first in place, so that control keeps its
    // first place in the order.
    const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                   [control](const auto& entry) { return entry.first == control; });
    if (kept != kept_.end())
        kept->second = std::move(write);
    else
        kept_.emplace_back(control, std::move(write));
}

} // namespace dvx
