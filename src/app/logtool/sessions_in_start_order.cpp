#include "app/logtool/sessions_in_start_order.h"

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

namespace dvx {

namespace {

// A session that started before one whose record comes earlier: its start, where its record
// stands and its key, to read it whole when its turn comes. So little is kept of it that a log
// in any order is put in order in little room.
struct LateSession {
    DateTime start = 0;
    std::int64_t record = 0;
    std::int64_t key = 0;
};

bool DayBetween(DateTime moment, std::optional<QDate> first, std::optional<QDate> last) {
    const QDate day = dateOf(moment);
    return (!first || day >= *first) && (!last || day <= *last);
}

// Notes the sessions that start before one whose record comes earlier.
class LateSessions {
public:
    void note(DateTime start, std::int64_t record, std::int64_t key) {
        if (any_ && start < latest_)
            late_.push_back({start, record, key});
        else
            latest_ = start;
        any_ = true;
        lastRecord_ = record;
    }
    // The records noted, in record order, and the late sessions in the order they started.
    void sort() {
        records_.reserve(late_.size());
        for (const LateSession& session : late_)
            records_.push_back(session.record);
        std::stable_sort(
            late_.begin(), late_.end(),
            [](const LateSession& a, const LateSession& b) { return a.start < b.start; });
        next_ = late_.begin();
        nextRecord_ = records_.begin();
    }
    // Whether the record is a late one, or one made since the first reading.
    bool skips(std::int64_t record) {
        if (!any_ || record > lastRecord_)
            return true;
        if (nextRecord_ == records_.end() || *nextRecord_ != record)
            return false;
        ++nextRecord_;
        return true;
    }
    // Writes the late sessions that go before a session of this start and record, or all that
    // are left.
    template <typename Write> void writeBefore(DateTime start, std::int64_t record, Write write) {
        for (; next_ != late_.end() &&
               (next_->start < start || (next_->start == start && next_->record < record));
             ++next_)
            write(*next_);
    }
    template <typename Write> void writeRest(Write write) {
        for (; next_ != late_.end(); ++next_)
            write(*next_);
    }

private:
    std::vector<LateSession> late_;
    std::vector<std::int64_t> records_;
    std::vector<LateSession>::const_iterator next_;
    std::vector<std::int64_t>::const_iterator nextRecord_;
    DateTime latest_ = 0;
    std::int64_t lastRecord_ = -1;
    bool any_ = false;
};

} // namespace

bool WriteSessionsInStartOrder(const LogSessions& sessions, std::optional<QDate> first,
                               std::optional<QDate> last, SessionsWriter& writer, QString& errors) {
    LateSessions late;
    const auto note = [&](DateTime start, std::int64_t record, std::int64_t key) {
        if (DayBetween(start, first, last))
            late.note(start, record, key);
    };
    // The table measures every session it writes; the other formats need only the starts.
    const bool read = writer.measuresFirst()
                          ? sessions.read(true, nullptr,
                                          [&](const HistorySession& session, std::int64_t record,
                                              std::int64_t key) {
                                              if (DayBetween(session.start, first, last))
                                                  writer.measure(session);
                                              note(session.start, record, key);
                                          })
                          : sessions.readStarts(note);
    if (!read)
        return false;
    late.sort();
    const auto writeLate = [&](const LateSession& session) {
        const std::optional<HistorySession> whole = sessions.readAgain(session.key);
        if (whole && DayBetween(whole->start, first, last))
            writer.write(*whole);
    };
    const bool again = sessions.read(
        true, &errors, [&](const HistorySession& session, std::int64_t record, std::int64_t) {
            if (!DayBetween(session.start, first, last) || late.skips(record))
                return;
            late.writeBefore(session.start, record, writeLate);
            writer.write(session);
        });
    late.writeRest(writeLate);
    return again;
}

} // namespace dvx
