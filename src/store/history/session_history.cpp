/*
 * Reads the stored session records into a SessionHistory, and turns sessions into what billing
 * periods need. ReadSessionHistory decodes each stored record with a SessionRecordCodec built from
 * the regional settings. Decoded sessions keep the order of their records. A record the codec
 * cannot decode is kept as an UnreadRecord, with its full key under kSessionsKey and the codec's
 * reason.
 */
#include "store/history/session_history.h"

#include "store/sessionlog/record_stream.h"
#include "store/sessionlog/session_record_codec.h"
#include "store/settings/store_keys.h"

#include <variant>

namespace dvx {

QList<PeriodSession> ForPeriods(const QList<HistorySession>& sessions) {
    QList<PeriodSession> periodSessions;
    periodSessions.reserve(sessions.size());
    for (const HistorySession& session : sessions)
        periodSessions.append(session.forPeriods());
    return periodSessions;
}

QList<PeriodSession> SessionHistory::forPeriods() const {
    return ForPeriods(sessions);
}

std::optional<SessionHistory> ReadSessionHistory(Hive& hive, const RegionalSettings& regional) {
    const SessionRecordCodec codec(regional);
    SessionHistory history;
    const bool readable = VisitStoredRecords(hive, [&](const SubKeyInPlace& stored) {
        auto session = codec.read(stored);
        if (auto* whole = std::get_if<HistorySession>(&session))
            history.sessions.append(std::move(*whole));
        else
            history.unread.append(UnreadRecord{kSessionsKey + QLatin1Char('\\') +
                                                   QString::fromUtf8(stored.nameUtf8()),
                                               std::get<QString>(std::move(session))});
    });
    // When the stored records cannot be visited, whatever was gathered so far is dropped and no
    // history is given.
    if (!readable)
        return std::nullopt;
    return history;
}

} // namespace dvx
