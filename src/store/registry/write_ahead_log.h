#pragma once

#include "store/registry/hive_file_state.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace dvx {

// Who the write-ahead log beside a hive belongs to, found without changing a byte of the hive or
// of its side files.
//
// The hive empties its log into the file after every write, so between writes a log holds
// nothing. A log that holds pages while no connection has the hive open is either what a writer
// left when it was killed between its commit and the emptying, or a file that came from
// somewhere else (copied along beside another database). The database library cannot tell the
// two apart and would copy either into the file as soon as it opened it: a foreign log would
// overwrite the hive's pages with another database's. Such a log is therefore first replayed
// into a private copy of the hive and the log (see ReplayCopy), and trusted only when that copy
// is a healthy hive.
enum class LogUse {
    none,  // no log, or an empty one that no connection uses: the file holds everything
    live,  // a connection of this or another process has the hive open and keeps its log
    stale, // a log with pages in it that no connection uses
};
LogUse UseOfWriteAheadLog(const QByteArray& file);

// The connections of this process that share a hive's log: while one is open, the hive's side
// files are never opened apart from the database library (closing such a handle would drop the
// library's locks on them).
void LogSharerOpened(dev_t device, ino_t inode);
void LogSharerClosed(dev_t device, ino_t inode);

// The hive file and its log as they stand: a reader that reads the file without the library's
// locks checks after each read that neither changed meanwhile.
struct HiveSourceState {
    std::optional<HiveFileState> file;
    std::optional<HiveFileState> log;
    bool operator==(const HiveSourceState&) const = default;
};
HiveSourceState SourceStateOf(const QByteArray& file);

// Copies the hive and its stale log into a private folder, lets the database library replay the
// log there, and checks that the result is a healthy hive of this program; the original files are
// only read. The folder holds "hive.db" with the log already moved into it; none, with the
// reason in `error`, when the log is not the hive's own.
std::unique_ptr<QTemporaryDir> ReplayCopy(const QString& file, QString& error);

} // namespace dvx
