#pragma once

#include "base/date_time.h"
#include "store/registry/hive.h"
#include "store/sessionlog/session_record_codec.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace dvx {

// The stored sessions as dorvantix-log reads them: each record read whole by the codec, in
// record order, straight from the hive. A record that cannot be read, or that starts after
// `latest` (the clock was wrong when it was recorded, or the record was edited, and it would
// stretch a period), is named in the messages and left out.
class LogSessions {
public:
    // A session read, where its record stands among all records (counted from 0) and its key in
    // the hive.
    using Visit = std::function<void(const HistorySession&, std::int64_t record, std::int64_t key)>;
    // The start of a record that may hold a session (one whose start reads and is not in the
    // future), where it stands among all records and its key in the hive.
    using VisitStart = std::function<void(DateTime start, std::int64_t record, std::int64_t key)>;

    LogSessions(Hive& hive, const SessionRecordCodec& codec, DateTime latest)
        : hive_(hive), codec_(codec), latest_(latest) {}

    // Gives every session kept; the names and descriptions only when `withTexts` is set. The
    // messages go to `errors` unless it is null. False when the hive cannot be read.
    bool read(bool withTexts, QString* errors, const Visit& visit) const;
    // The session of the record that a reading gave as `id`, read again whole; nothing when it
    // is gone or no longer reads.
    std::optional<HistorySession> readAgain(std::int64_t id) const;
    // Gives the records' starts alone, reading nothing else of them. False when the hive cannot
    // be read.
    bool readStarts(const VisitStart& visit) const;

private:
    Hive& hive_;
    const SessionRecordCodec& codec_;
    DateTime latest_;
};

} // namespace dvx
