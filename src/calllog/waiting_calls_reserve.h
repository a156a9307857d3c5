#pragma once

#include <QByteArray>
#include <QString>

namespace dvx {

// Room on the disk kept for the waiting calls: a small file of blocks set aside beside the file
// of waiting calls. When the disk is full, and a call that the hive could not take for that very
// reason must be kept, the calls are written into the reserve's own blocks, which then takes the
// file's place.
class WaitingCallsReserve {
public:
    // Room for several hundred calls.
    static constexpr long kBytes = 64 * 1024;

    explicit WaitingCallsReserve(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    // Makes the reserve when there is none and the disk has room for it; nothing otherwise.
    void keep() const;
    // Writes `bytes` into the reserve, syncs it and puts it in the place of `target`, syncing
    // the folder: whether it did. The reserve is then used up until keep() makes another.
    bool replace(const QString& target, const QByteArray& bytes) const;

private:
    QString path_;
};

} // namespace dvx
