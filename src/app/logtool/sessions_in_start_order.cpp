#include "app/logtool/sessions_in_start_order.h"

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

namespace dvx {

namespace {

// A session that started before one whose record comes earlier: its start, its place among the
// sessions written and its record's key, to read it whole when its turn comes. So little is
// kept of it that a log in any order is put in order in little room.
struct LateSession {
    DateTime start = 0;
    std::int64_t place = 0;
    std::int64_t record = 0;
};

bool StartsBetween(const HistorySession& session, std::optional<QDate> first,
                   std::optional<QDate> last) {
    const QDate day = dateOf(session.start);
    return (!first || day >= *first) && (!last || day <= *last);
}

} // namespace

bool WriteSessionsInStartOrder(const LogSessions& sessions, std::optional<QDate> first,
                               std::optional<QDate> last, SessionsWriter& writer, QString& errors) {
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
                late.push_back({session.start, place, stored.id});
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
    std::stable_sort(late.begin(), late.end(),
                     [](const LateSession& a, const LateSession& b) { return a.start < b.start; });
    const auto writeLate = [&](const LateSession& session) {
        if (const std::optional<HistorySession> whole = sessions.readAgain(session.record))
            writer.write(*whole);
    };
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
                   (nextLate->start < session.start ||
                    (nextLate->start == session.start && nextLate->place < here));
                 ++nextLate)
                writeLate(*nextLate);
            writer.write(session);
        });
    for (; nextLate != late.end(); ++nextLate)
        writeLate(*nextLate);
    return again;
}

} // namespace dvx
