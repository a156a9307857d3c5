#include "calllog/waiting_calls_file.h"

#include "calllog/waiting_calls_codec.h"
#include "calllog/waiting_calls_reserve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace {

void SyncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

QString SystemReason() {
    return QString::fromLocal8Bit(strerror(errno));
}

// A file's bytes. A symbolic link in its place is not followed, and a folder or anything else
// that is not a plain file cannot be read.
struct FileBytes {
    enum class Found { none, bytes, unreadable };
    Found found = Found::none;
    QByteArray bytes;
    QString reason;
};

FileBytes ReadBytes(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? FileBytes{}
                               : FileBytes{FileBytes::Found::unreadable, {}, SystemReason()};
    }
    FileBytes file{FileBytes::Found::bytes, {}, {}};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        file = {FileBytes::Found::unreadable,
                {},
                S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder, not a file")
                                        : QStringLiteral("it is not a plain file")};
    }
    char buffer[8192];
    while (file.found == FileBytes::Found::bytes) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            file = {FileBytes::Found::unreadable, {}, SystemReason()};
        if (got <= 0)
            break;
        file.bytes.append(buffer, got);
    }
    ::close(fd);
    return file;
}

// Puts a file in the place of another, synced: true when it is there.
bool TakePlace(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    SyncFolderOf(to);
    return true;
}

// Moves a file to a name beside it that says it is damaged, never over an earlier one; that
// name, or nothing with the reason in `reason` when it cannot be moved.
QString MoveAsideAsDamaged(const QString& path, QString& reason) {
    const QByteArray from = QFile::encodeName(path);
    for (int number = 1; number < 1000; ++number) {
        const QString aside = path + (number == 1 ? QStringLiteral(".damaged")
                                                  : QStringLiteral(".damaged-%1").arg(number));
        const QByteArray to = QFile::encodeName(aside);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0) {
            SyncFolderOf(path);
            return aside;
        }
        if (errno != EEXIST) {
            reason = SystemReason();
            return {};
        }
    }
    reason = QStringLiteral("too many damaged files beside it");
    return {};
}

// A file whose content is not whole calls is kept aside, and the user told which calls were not
// recorded and where the file is now; empty when the content is whole.
QString SetAsideDamaged(const QString& path, const DecodedWaitingCalls& decoded) {
    if (decoded.readable && decoded.refused.isEmpty())
        return {};
    QString reason;
    const QString aside = MoveAsideAsDamaged(path, reason);
    const QString what =
        decoded.readable
            ? QStringLiteral("Some calls waiting to be saved in %1 are not whole calls and are "
                             "not recorded (%2); the others are.")
                  .arg(path, decoded.refused.join(QStringLiteral(", ")))
            : QStringLiteral("The calls waiting to be saved in %1 cannot all be read: the file "
                             "is damaged. The whole calls before the damage are recorded (%2); "
                             "what follows is not.")
                  .arg(path)
                  .arg(decoded.waiting.calls.size());
    if (aside.isEmpty()) {
        return what + QStringLiteral(" The file could not be kept under another name (%1): "
                                     "Dorvantix leaves it as it is.")
                          .arg(reason);
    }
    return what + QStringLiteral(" The file as it was is kept as %1.").arg(aside);
}

// The file's content: whole calls are taken, and a file with anything else in it is kept aside;
// one that cannot be kept aside stays where it is and is not written over.
WaitingCallsReading ReadWhole(const QString& path, const FileBytes& file) {
    if (file.found != FileBytes::Found::bytes)
        return {};
    const DecodedWaitingCalls decoded = DecodeWaitingCalls(file.bytes);
    WaitingCallsReading reading{.waiting = decoded.waiting, .problem = {}, .blocked = false};
    reading.problem = SetAsideDamaged(path, decoded);
    reading.blocked = !reading.problem.isEmpty() && QFile::exists(path);
    return reading;
}

// The new contents that a program ending while it wrote left beside the file (each written
// under a name of its own, "<file>.new-<random>", or "<file>.new" by an earlier version), the
// newest first.
QStringList LeftoverNewContents(const QString& path) {
    const QFileInfo file(path);
    QDir folder = file.absoluteDir();
    const QFileInfoList found = folder.entryInfoList(
        {file.fileName() + QStringLiteral(".new"), file.fileName() + QStringLiteral(".new-*")},
        QDir::Files | QDir::Hidden | QDir::System, QDir::Time);
    QStringList paths;
    for (const QFileInfo& leftover : found)
        paths.append(leftover.filePath());
    return paths;
}

// An older leftover than the newest: a whole one is superseded by the newest and removed, a
// damaged one kept aside as the newest would be.
void SetAsideOrRemove(const QString& leftover) {
    const FileBytes written = ReadBytes(leftover);
    if (written.found != FileBytes::Found::bytes)
        return;
    const DecodedWaitingCalls decoded = DecodeWaitingCalls(written.bytes);
    if (decoded.readable && decoded.refused.isEmpty())
        ::unlink(QFile::encodeName(leftover).constData());
    else
        SetAsideDamaged(leftover, decoded);
}

StoreResult systemFailure(const QString& what, const QString& file, int& error) {
    error = errno;
    return StoreResult::failure(QStringLiteral("cannot %1 %2: %3")
                                    .arg(what, file, QString::fromLocal8Bit(strerror(error))));
}

// A new file beside `target`, under a name no one else uses, made for its owner alone; never a
// link planted there.
int createUniqueBeside(const QByteArray& target, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".new-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the bytes to a file of their own, syncs them, and puts that file in the place of the
// old one, syncing the folder too: the old content or the new one, whatever happens.
StoreResult replaceFile(const QString& path, const QByteArray& bytes, int& error) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    const int fd = createUniqueBeside(target, temporary);
    if (fd < 0)
        return systemFailure(QStringLiteral("create"), path, error);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const StoreResult failed = systemFailure(QStringLiteral("write"), path, error);
            ::close(fd);
            ::unlink(temporary.constData());
            return failed;
        }
        done += written;
    }
    if (::fdatasync(fd) != 0 || ::close(fd) != 0 ||
        ::rename(temporary.constData(), target.constData()) != 0) {
        const StoreResult failed = systemFailure(QStringLiteral("write"), path, error);
        ::unlink(temporary.constData());
        return failed;
    }
    SyncFolderOf(path);
    return StoreResult::success();
}

} // namespace

WaitingCallsReserve WaitingCallsFile::reserve() const {
    return WaitingCallsReserve(path_ + QStringLiteral(".reserve"));
}

void WaitingCallsFile::keepReserve() const {
    if (!path_.isEmpty())
        reserve().keep();
}

QString WaitingCallsFile::besideHive(const QString& hiveFile) {
    return hiveFile + QStringLiteral(".waiting-calls");
}

WaitingCallsReading WaitingCallsFile::read() const {
    if (path_.isEmpty())
        return {};
    const FileBytes file = ReadBytes(path_);
    if (file.found == FileBytes::Found::unreadable) {
        return {.waiting = {},
                .problem = QStringLiteral("Dorvantix cannot read the calls waiting to be saved in "
                                          "%1 (%2). It leaves the file as it is, and keeps the "
                                          "calls that wait meanwhile in %3 until it can read it.")
                               .arg(path_, file.reason, overflow().path()),
                .blocked = true};
    }
    const QStringList leftovers = LeftoverNewContents(path_);
    for (qsizetype at = 1; at < leftovers.size(); ++at)
        SetAsideOrRemove(leftovers[at]);
    if (!leftovers.isEmpty()) {
        const QString& leftover = leftovers.first();
        const FileBytes written = ReadBytes(leftover);
        const DecodedWaitingCalls decoded = DecodeWaitingCalls(written.bytes);
        if (written.found == FileBytes::Found::bytes && decoded.readable &&
            decoded.refused.isEmpty() && TakePlace(leftover, path_))
            return {.waiting = decoded.waiting, .problem = {}, .blocked = false};
        WaitingCallsReading reading = ReadWhole(path_, file);
        if (written.found == FileBytes::Found::bytes) {
            reading.problem = QStringList{SetAsideDamaged(leftover, decoded), reading.problem}
                                  .join(QStringLiteral("\n\n"))
                                  .trimmed();
        }
        return reading;
    }
    return ReadWhole(path_, file);
}

StoreResult WaitingCallsFile::write(const WaitingCalls& waiting) const {
    if (path_.isEmpty())
        return StoreResult::success();
    int error = 0;
    if (waiting.empty()) {
        if (::unlink(QFile::encodeName(path_).constData()) != 0 && errno != ENOENT)
            return systemFailure(QStringLiteral("remove"), path_, error);
        return StoreResult::success();
    }
    const QByteArray bytes = EncodeWaitingCalls(waiting);
    StoreResult written = replaceFile(path_, bytes, error);
    // On a full disk the calls go into the room kept for this moment.
    if (!written.ok() && (error == ENOSPC || error == EDQUOT) && reserve().replace(path_, bytes))
        written = StoreResult::success();
    if (written.ok())
        reserve().keep();
    return written;
}

} // namespace dvx
