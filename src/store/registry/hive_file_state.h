#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <sys/types.h>

namespace dvx {

// A hive file as it stands: which file it is, its size and the moment it was last written.
struct HiveFileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const HiveFileState&) const = default;
};

// The state of the file now; none when it cannot be looked at.
std::optional<HiveFileState> StateOfHiveFile(const QByteArray& file);

} // namespace dvx
