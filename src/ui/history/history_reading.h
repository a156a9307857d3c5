#pragma once

#include "metering/regional_settings.h"
#include "store/history/history_session.h"

#include <QString>
#include <optional>

namespace dvx {

struct HiveSharing;

// What reading the session log for the history gave: the history, or why there is none, and
// the day the periods start on.
struct HistoryReading {
    std::optional<SessionHistory> history;
    QString error;
    int startDay = 1;
    // The budget per period; none when none is set.
    std::optional<Currency> budget;
    // What the billing periods need of each session read, made beside the reading.
    QList<PeriodSession> periodSessions;
};

// Reads the session log, the periods' start day and their budget of the hive file on a connection
// of its own that never writes: safe to run on any thread while the program uses the same hive. A
// hive that is not there yet holds no sessions. The connection takes part in the program's
// `sharing` (none: it keeps its own).
HistoryReading ReadHistoryOfHive(const QString& hiveFile, HiveSharing* sharing,
                                 const RegionalSettings& regional);

} // namespace dvx
