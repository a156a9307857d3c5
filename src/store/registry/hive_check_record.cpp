/*
 * Records, under one mutex, which hive file states were found healthy and which are being checked.
 * A checker calls checkBegins, then rememberHealthy on success, then checkEnds, which wakes
 * threads blocked in waitForCheckOf so they read knownHealthy instead of checking again.
 */
#include "store/registry/hive_check_record.h"

#include <QFile>

namespace dvx {

bool HiveCheckRecord::knownHealthy(const HiveFileState& state) const {
    const std::lock_guard lock(mutex_);
    return healthy_.contains(state);
}

void HiveCheckRecord::rememberHealthy(const HiveFileState& state) {
    const std::lock_guard lock(mutex_);
    // One entry per device and inode: a file's older state is dropped before its new one is added.
    healthy_.removeIf([&state](const HiveFileState& known) {
        return known.device == state.device && known.inode == state.inode;
    });
    healthy_.append(state);
}

void HiveCheckRecord::checkBegins(const HiveFileState& state) {
    const std::lock_guard lock(mutex_);
    checking_.append(state);
}

void HiveCheckRecord::checkEnds(const HiveFileState& state) {
    {
        const std::lock_guard lock(mutex_);
        checking_.removeOne(state);
    }
    checked_.notify_all();
}

bool HiveCheckRecord::waitForCheckOf(const HiveFileState& state,
                                     std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    // True at once when no check of this state runs; false only if one still runs when patience
    // ends.
    return checked_.wait_for(lock, patience, [this, &state] { return !checking_.contains(state); });
}

bool HiveCheckRecord::checkWanted(const QString& file) const {
    const std::optional<HiveFileState> state = StateOfHiveFile(QFile::encodeName(file));
    // A file whose state cannot be taken wants no check.
    return state && !knownHealthy(*state);
}

} // namespace dvx
