/*
 * Implements the three readings of LogSessions over the stored records through VisitStoredRecords,
 * counting each record's place from 0. A place is used up even by a record that is left out, so
 * read and readStarts give the same place to the same record of an unchanged hive. The first two
 * readings also give each record's key, and readAgain reopens one record by that key.
 */
#include "app/logtool/log_sessions.h"

#include "store/history/plain_forms.h"
#include "store/sessionlog/record_stream.h"
#include "store/settings/store_keys.h"

#include <variant>

namespace dvx {

namespace {

QString RecordKey(const SubKeyInPlace& stored) {
    return kSessionsKey + QLatin1Char('\\') + QString::fromUtf8(stored.nameUtf8());
}

} // namespace

bool LogSessions::read(bool withTexts, QString* errors, const Visit& visit) const {
    std::int64_t record = 0;
    return VisitStoredRecords(hive_, [&](const SubKeyInPlace& stored) {
        // The place is taken before any check can leave the record out. Without this, the places
        // from the two readings would drift apart after an unreadable record.
        const std::int64_t here = record++;
        auto read = codec_.read(stored, withTexts);
        if (auto* reason = std::get_if<QString>(&read)) {
            if (errors != nullptr)
                *errors += QStringLiteral("%1: %2; left out\n").arg(RecordKey(stored), *reason);
            return;
        }
        const HistorySession& session = std::get<HistorySession>(read);
        // Only a start strictly after latest_ is refused. A start equal to it is kept, just as
        // readStarts keeps it.
        if (session.start > latest_) {
            if (errors != nullptr)
                *errors += QStringLiteral("%1: it starts in the future (%2); left out\n")
                               .arg(RecordKey(stored), IsoDateTimeText(session.start));
            return;
        }
        visit(session, here, stored.id);
    });
}

bool LogSessions::readStarts(const VisitStart& visit) const {
    std::int64_t record = 0;
    return VisitStoredRecords(
        hive_,
        [&](const SubKeyInPlace& stored) {
            const std::int64_t here = record++;
            const std::optional<DateTime> start = codec_.start(stored);
            if (start && *start <= latest_)
                visit(*start, here, stored.id);
        },
        SessionRecordCodec::startValueName());
}

std::optional<HistorySession> LogSessions::readAgain(std::int64_t id) const {
    SubKeyInPlace stored;
    if (!hive_.readSubKeyInPlace(id, stored))
        return std::nullopt;
    auto read = codec_.read(stored, true);
    if (auto* session = std::get_if<HistorySession>(&read))
        return std::move(*session);
    return std::nullopt;
}

} // namespace dvx
