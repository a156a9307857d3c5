#include "app/logtool/sessions_in_start_order.h"

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

namespace dvx {

namespace {

// A session that started before one whose record comes earlier, with its place among the
// sessions written.
struct LateSession {
    std::int64_t place = 0;
    HistorySession session;
};

bool StartsBetween(const HistorySession& session, std::optional<QDate> first,
                   std::optional<QDate> last) {
    const QDate day = dateOf(session.start);
    return (!first || day >= *first) && (!last || day <= *last);
}

} // namespace

bool WriteSessionsInStartOrder(const LogSessions& sessions, const SessionRecordCodec& codec,
                               std::optional<QDate> first, std::optional<QDate> last,
                               SessionsWriter& writer, QString& errors) {
    std::vector<LateSession> late;
    std::int64_t place = 0;
    DateTime latest = 0;
    const bool measure = writer.measuresFirst();
    const bool read = sessions.read(
        measure, &errors, [&](const HistorySession& session, const SubKeyInPlace& stored) {
            if (!StartsBetween(session, first, last))
                return;
            if (measure)
                writer.measure(session);
            if (place > 0 && session.start < latest)
                late.push_back({place, std::get<HistorySession>(codec.read(stored, true))});
            else
                latest = session.start;
            ++place;
        });
    if (!read)
        return false;
    const std::int64_t count = place;
    std::vector<std::int64_t> latePlaces;
    latePlaces.reserve(late.size());
    for (const LateSession& session : late)
        latePlaces.push_back(session.place);
    std::stable_sort(late.begin(), late.end(), [](const LateSession& a, const LateSession& b) {
        return a.session.start < b.session.start;
    });
    auto nextLate = late.begin();
    auto nextLatePlace = latePlaces.begin();
    place = 0;
    const bool again =
        sessions.read(true, nullptr, [&](const HistorySession& session, const SubKeyInPlace&) {
            // A record made since the first reading is left for the next run.
            if (!StartsBetween(session, first, last) || place >= count)
                return;
            const std::int64_t here = place++;
            if (nextLatePlace != latePlaces.end() && *nextLatePlace == here) {
                ++nextLatePlace;
                return;
            }
            for (; nextLate != late.end() &&
                   (nextLate->session.start < session.start ||
                    (nextLate->session.start == session.start && nextLate->place < here));
                 ++nextLate)
                writer.write(nextLate->session);
            writer.write(session);
        });
    for (; nextLate != late.end(); ++nextLate)
        writer.write(nextLate->session);
    return again;
}

} // namespace dvx
