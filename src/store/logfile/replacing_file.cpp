/*
 * Replaces a file whole. The constructor follows a link to its target. For a plain file, or a name
 * that does not exist yet, it creates a hidden new file with a random name in the same folder,
 * carrying the old file's permissions. A name that is another kind of file is opened and truncated
 * in place. commit() syncs and closes the new file, renames it over the target and syncs the
 * folder. Without commit() the destructor closes the descriptor and unlinks the new file.
 */
#include "store/logfile/replacing_file.h"

#include "store/logfile/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace {

[[noreturn]] void throwSystemError() {
    throw SystemError(errno);
}

// A name beside the target that no one else uses: hidden, and random.
QByteArray NameBeside(const QByteArray& target) {
    const QFileInfo info(QFile::decodeName(target));
    // The name is "." plus the target's file name, a 64-bit random number written in base 36, and
    // ".part". It lies in the target's own folder, so the later rename stays on one file system.
    const QString random = QString::number(QRandomGenerator::global()->generate64(), 36);
    return QFile::encodeName(
        info.dir().filePath(QStringLiteral(".%1.%2.part").arg(info.fileName(), random)));
}

// The folder's entry of the new name reaches the disk too.
void SyncFolderOf(const QByteArray& file) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is left unsynced without an error, because the rename has
    // already taken place by then.
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A link is followed: the file it leads to is the one replaced, and the link stays.
QByteArray FileNamed(const QString& fileName) {
    const QFileInfo info(fileName);
    // canonicalFilePath is empty when the link leads nowhere; the link's own name is then used.
    const QString target = info.isSymLink() ? info.canonicalFilePath() : QString();
    return QFile::encodeName(target.isEmpty() ? fileName : target);
}

} // namespace

ReplacingFile::ReplacingFile(const QString& fileName) : target_(FileNamed(fileName)) {
    struct stat existing {};
    if (::stat(target_.constData(), &existing) != 0) {
        // Only a name that does not exist means a fresh file; any other stat failure is thrown.
        if (errno != ENOENT)
            throwSystemError();
        // ::open applies the process umask to 0666.
        createBeside(0666);
        return;
    }
    if (!S_ISREG(existing.st_mode)) {
        descriptor_ = ::open(target_.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor_ < 0)
            throwSystemError();
        return;
    }
    // Checked up front because the new file is created beside the old one, and writing it would
    // not otherwise need write permission on the old file.
    if (::access(target_.constData(), W_OK) != 0)
        throwSystemError();
    createBeside(existing.st_mode & 07777);
    // fchmod sets the mode exactly; the mode given to ::open was reduced by the umask.
    if (::fchmod(descriptor_, existing.st_mode & 07777) != 0)
        throwSystemError();
}

void ReplacingFile::createBeside(unsigned mode) {
    constexpr int kTries = 16;
    for (int tries = 0; tries < kTries; ++tries) {
        written_ = NameBeside(target_);
        // O_EXCL makes a name that already exists fail with EEXIST, and then another random name
        // is tried, up to 16 times. Any other error stops the attempts.
        descriptor_ = ::open(written_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor_ >= 0)
            return;
        if (errno != EEXIST)
            break;
    }
    // errno is saved before written_.clear(), which may free memory and change errno.
    const int failure = errno;
    // Cleared so the destructor never unlinks a name this object did not create.
    written_.clear();
    throw SystemError(failure);
}

ReplacingFile::~ReplacingFile() {
    closeDescriptor();
    if (!committed_ && !written_.isEmpty())
        ::unlink(written_.constData());
}

void ReplacingFile::closeDescriptor() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

void ReplacingFile::commit() {
    // A file written in place is only closed; nothing is renamed or removed.
    if (written_.isEmpty()) {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0)
            throwSystemError();
        committed_ = true;
        return;
    }
    // The data reaches the disk before the rename, so the target name never leads to a new file
    // whose bytes are missing.
    if (::fsync(descriptor_) != 0)
        throwSystemError();
    const int descriptor = descriptor_;
    // The object forgets the descriptor before ::close, so a failing close is not repeated by the
    // destructor.
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        throwSystemError();
    if (::rename(written_.constData(), target_.constData()) != 0)
        throwSystemError();
    // Set once the rename is done, so the destructor no longer unlinks anything. A failed folder
    // sync is not reported.
    committed_ = true;
    SyncFolderOf(target_);
}

} // namespace dvx
