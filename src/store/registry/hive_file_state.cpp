/*
 * Reads a hive file's device, inode, size and modification time with stat, so that two states
 * compare with ==.
 */
#include "store/registry/hive_file_state.h"

#include <sys/stat.h>

namespace dvx {

std::optional<HiveFileState> StateOfHiveFile(const QByteArray& file) {
    struct stat info {};
    if (::stat(file.constData(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds join into one count: 5 s and 250 ns give 5000000250.
    return HiveFileState{info.st_dev, info.st_ino, info.st_size,
                         std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

} // namespace dvx
