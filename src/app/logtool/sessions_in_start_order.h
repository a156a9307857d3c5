#pragma once

#include "app/logtool/log_sessions.h"
#include "store/history/sessions_writer.h"

#include <QDate>
#include <optional>

namespace dvx {

// Writes the sessions that started from the day `first` up to and including the day `last`
// (either may be left open) in the order they started, those of the same moment in the order of
// their records, a session at a time. The records come in record order, which is nearly always
// the order the sessions started in: a first reading finds those that come after a session
// that started later and notes where they go, with the table's widths; the second writes the
// others as they come and reads those again in their places. The messages of the first reading go
// to `errors`. False when the hive cannot be read.
bool WriteSessionsInStartOrder(const LogSessions& sessions, std::optional<QDate> first,
                               std::optional<QDate> last, SessionsWriter& writer, QString& errors);

} // namespace dvx
