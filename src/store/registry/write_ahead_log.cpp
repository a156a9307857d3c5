#include "store/registry/write_ahead_log.h"

#include "store/registry/hive_schema.h"

#include <QFile>
#include <QList>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dvx {

namespace {

// Where the database library keeps its locks in the shared-memory file beside a hive: eight
// lock bytes from offset 120, then the byte that every connection holds while it has the hive
// open (its "dead man switch").
constexpr off_t kFirstLockByte = 120;
constexpr off_t kLockBytes = 9;

struct Sharers {
    std::mutex mutex;
    QList<std::pair<dev_t, ino_t>> files;
};

Sharers& TheSharers() {
    static Sharers sharers;
    return sharers;
}

// Whether another process holds a lock on the shared memory, that is, has the hive open. Called
// only while no connection of this process shares the log, so that closing the handle opened
// here drops no lock of the library's.
bool HeldByAnotherProcess(const QByteArray& sharedMemory) {
    const int handle = ::open(sharedMemory.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0) {
        return false;
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kFirstLockByte;
    probe.l_len = kLockBytes;
    const bool held = ::fcntl(handle, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(handle);
    return held;
}

bool CopyFile(const QString& from, const QString& to, QString& error) {
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot copy %1 to check it: %2")
                    .arg(from, source.isOpen() ? target.errorString() : source.errorString());
        return false;
    }
    char buffer[65536];
    for (qint64 got = 0; (got = source.read(buffer, sizeof buffer)) > 0;) {
        if (target.write(buffer, got) != got) {
            error =
                QStringLiteral("cannot copy %1 to check it: %2").arg(from, target.errorString());
            return false;
        }
    }
    return true;
}

// Opens the copy, which replays its log, and checks every page and the layout; then moves the
// log into the copy so that it may be read as a plain file.
bool ReplayedCopyIsAHive(const QByteArray& copy, QString& error) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(copy.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* check = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
         sqlite3_step(check) == SQLITE_ROW &&
         qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    QString why;
    ok =
        ok && CheckHiveSchema(db, why) &&
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        error = why.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : why;
    }
    sqlite3_close(db);
    return ok;
}

} // namespace

void LogSharerOpened(dev_t device, ino_t inode) {
    Sharers& sharers = TheSharers();
    const std::lock_guard lock(sharers.mutex);
    sharers.files.append({device, inode});
}

void LogSharerClosed(dev_t device, ino_t inode) {
    Sharers& sharers = TheSharers();
    const std::lock_guard lock(sharers.mutex);
    sharers.files.removeOne(std::pair{device, inode});
}

LogUse UseOfWriteAheadLog(const QByteArray& file) {
    const std::optional<HiveFileState> hive = StateOfHiveFile(file);
    // Held while the shared memory is looked at: a connection of this process that is about to
    // open waits, so that the look never drops a lock it has taken.
    Sharers& sharers = TheSharers();
    const std::lock_guard lock(sharers.mutex);
    if (hive && sharers.files.contains(std::pair{hive->device, hive->inode})) {
        return LogUse::live;
    }
    struct stat log {};
    if (::stat((file + "-wal").constData(), &log) != 0) {
        return LogUse::none;
    }
    if (HeldByAnotherProcess(file + "-shm")) {
        return LogUse::live;
    }
    return log.st_size == 0 ? LogUse::none : LogUse::stale;
}

HiveSourceState SourceStateOf(const QByteArray& file) {
    return {StateOfHiveFile(file), StateOfHiveFile(file + "-wal")};
}

std::unique_ptr<QTemporaryDir> ReplayCopy(const QString& file, QString& error) {
    auto folder = std::make_unique<QTemporaryDir>();
    const QString copy = folder->filePath(QStringLiteral("hive.db"));
    QString why;
    if (!folder->isValid()) {
        error = QStringLiteral("cannot make a folder to check the hive %1 in").arg(file);
        return nullptr;
    }
    if (!CopyFile(file, copy, error) ||
        !CopyFile(file + QStringLiteral("-wal"), copy + QStringLiteral("-wal"), error)) {
        return nullptr;
    }
    if (!ReplayedCopyIsAHive(QFile::encodeName(copy), why)) {
        error = QStringLiteral("the write-ahead file %1-wal beside the hive is not the hive's own "
                               "(replayed into a copy of the hive: %2); the hive and the file were "
                               "left as they are")
                    .arg(file, why);
        return nullptr;
    }
    return folder;
}

} // namespace dvx
