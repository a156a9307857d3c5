#pragma once

#include "store/registry/hive_file_state.h"

#include <QList>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace dvx {

// The hive files that the connections sharing this record found healthy, by the database's
// check or by writing them themselves through the database since: a connection that opens such
// a file as it still stands need not check every page of it again, which for a long log takes a
// second. One state is kept per file; any thread may ask.
class HiveCheckRecord {
public:
    bool knownHealthy(const HiveFileState& state) const;
    void rememberHealthy(const HiveFileState& state);

    // A check of a file in that state runs on some thread: another that would check the same
    // waits for its verdict instead (knownHealthy then tells), rather than read every page a
    // second time; false when the check goes on beyond `patience`.
    void checkBegins(const HiveFileState& state);
    void checkEnds(const HiveFileState& state);
    bool waitForCheckOf(const HiveFileState& state, std::chrono::milliseconds patience);

    // Whether a connection that opens the hive file now would check it page by page: it is
    // there, and not known healthy as it stands.
    bool checkWanted(const QString& file) const;

private:
    mutable std::mutex mutex_;
    QList<HiveFileState> healthy_;
    QList<HiveFileState> checking_;
    std::condition_variable checked_;
};

} // namespace dvx
