/*
 * A file of kBytes is allocated ahead of time, so that on a full disk the waiting calls can still
 * be written. keep() creates it only when nothing exists at its path. replace() writes the bytes
 * into the blocks the file already has, cuts it to their length, syncs it, renames it onto the
 * target and syncs the folder. After a rename the reserve's path is empty until keep() runs again.
 */
#include "calllog/waiting_calls_reserve.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

void WaitingCallsReserve::keep() const {
    const QByteArray path = QFile::encodeName(path_);
    struct stat status {};
    // Any entry at the path, even a link or a folder, counts as present, and nothing is made.
    if (::lstat(path.constData(), &status) == 0)
        return;
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // The blocks are the disk's own: a file of holes would give nothing back.
    const bool made = ::posix_fallocate(fd, 0, kBytes) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    // A reserve that could not be fully allocated or synced is removed, not kept short.
    if (!made)
        ::unlink(path.constData());
}

bool WaitingCallsReserve::replace(const QString& target, const QByteArray& bytes) const {
    // More bytes than the reserve holds would need new blocks, which a full disk may not have.
    if (bytes.size() > kBytes)
        return false;
    const QByteArray path = QFile::encodeName(path_);
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool written = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t put =
            ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (put < 0 && errno == EINTR)
            continue;
        written = put > 0;
        done += written ? put : 0;
    }
    // Truncating drops the reserve's unused tail: writing 3000 bytes leaves a 3000-byte file, not
    // kBytes with padding after the JSON.
    written = written && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fdatasync(fd) == 0;
    // The descriptor is closed whether or not the writing worked.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(path.constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

} // namespace dvx
