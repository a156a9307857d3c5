/*
 * Keeps the session log as one subkey per record under the sessions key, named by decimal numbers.
 * New names are found by probing upward from the record count. That count is cached in knownCount_
 * together with the sessions key's hive stamp, and is trusted only while the stamp is unchanged.
 * Readers either fetch one record by name or walk them all through VisitStoredRecords and
 * SessionRecordCodec::texts.
 */
#include "store/sessionlog/session_log_store.h"

#include "store/registry/hive.h"
#include "store/registry/key_path.h"
#include "store/sessionlog/record_names.h"
#include "store/sessionlog/record_stream.h"
#include "store/sessionlog/session_record_codec.h"
#include "store/settings/store_keys.h"

namespace dvx {

namespace {

QString recordKey(const QString& name) {
    return kSessionsKey + QLatin1Char('\\') + name;
}

} // namespace

QStringList SessionLogStore::storedNames() const {
    QStringList names;
    registry_.ListRegSubKeys(kSessionsKey, names);
    return names;
}

// The number of records (`count`), or the next number upward that no record has, as
// FreeRecordName chooses, without reading every record's name.
QString SessionLogStore::freeRecordName(qsizetype count) const {
    // Example: with a count of 3 and records 0, 1 and 3 stored, this probes 3, finds it taken and
    // returns "4". A negative count is RecordCount's failure value, so all names are listed
    // instead.
    qsizetype number = count;
    if (number < 0)
        return FreeRecordName(storedNames());
    while (registry_.hive().keyExists(recordKey(QString::number(number))))
        ++number;
    return QString::number(number);
}

qsizetype SessionLogStore::RecordCount() const {
    Hive& hive = registry_.hive();
    // The cache is used only while the sessions key's stamp equals the one noted with it. Without
    // a stamp the subkeys are recounted, and a recount is not cached here.
    const std::optional<HiveStamp> now = hive.stamp(kSessionsKey);
    if (now && knownCount_ && knownCount_->stamp == *now)
        return knownCount_->count;
    qsizetype count = 0;
    // Gives -1 when the subkeys cannot be counted.
    return hive.countSubKeys(kSessionsKey, count) ? count : -1;
}

void SessionLogStore::knowRecordCount(qsizetype count) const {
    // The count is tied to the stamp as it is now, so call this right after the change the count
    // describes. A negative count or a missing stamp clears the cache.
    const std::optional<HiveStamp> now = registry_.hive().stamp(kSessionsKey);
    if (count >= 0 && now)
        knownCount_ = KnownCount{*now, count};
    else
        knownCount_.reset();
}

void SessionLogStore::NoteRecordCount(qsizetype count, const HiveStamp& at) const {
    knownCount_ = KnownCount{at, count};
}

QStringList SessionLogStore::SessionRecordNames() const {
    return InRecordOrder(storedNames());
}

QString SessionLogStore::WriteSessionRecord(const SessionRecord& record) const {
    return writeRecord(record, RecordCount());
}

QString SessionLogStore::writeRecord(const SessionRecord& record, qsizetype count) const {
    // Description is not written here; WriteSessionDescription sets it later on the returned key.
    const QString key = recordKey(freeRecordName(count));
    registry_.EnsureRegKey(key);
    registry_.WriteRegInteger(key, QStringLiteral("CallTime"), record.callTime);
    registry_.WriteRegString(key, QStringLiteral("SessionStart"), record.sessionStart);
    registry_.WriteRegString(key, QStringLiteral("SessionStop"), record.sessionStop);
    registry_.WriteRegString(key, QStringLiteral("CallCharges"), record.callCharges);
    registry_.WriteRegString(key, QStringLiteral("ConnectionName"), record.connectionName);
    registry_.WriteRegString(key, QStringLiteral("Number"), record.number);
    return key;
}

StoreResult SessionLogStore::WriteSessionDescription(const QString& recordKey,
                                                     const QString& description) const {
    // An empty key names no record, so nothing is written and success is returned.
    if (recordKey.isEmpty())
        return StoreResult::success();
    Hive& hive = registry_.hive();
    // A count that was current before the write is carried over to the stamp the write leaves.
    const std::optional<HiveStamp> before = hive.stamp(kSessionsKey);
    const bool written = hive.writeValueIfKeyExists(recordKey, QStringLiteral("Description"),
                                                    RegValue::ofString(description));
    // A description changes no count.
    if (written && knownCount_ && before && knownCount_->stamp == *before)
        knowRecordCount(knownCount_->count);
    // Flags a fault only when the key is there but the value was not written, so a record deleted
    // meanwhile is not flagged.
    return StoreResult::of(hive, !written && hive.keyExists(recordKey));
}

bool SessionLogStore::HasRecordOf(const QString& startText, const QString& stopText) const {
    bool found = false;
    VisitSessionRecords([&](const QString&, const SessionRecord& record) {
        // Every record is visited even after a match, and start and stop must be equal texts.
        found = found || (record.sessionStart == startText && record.sessionStop == stopText);
    });
    return found;
}

SessionRecord SessionLogStore::ReadSessionRecord(const QString& name) const {
    const QString key = recordKey(name);
    SessionRecord record;
    // These reads create nothing, so a missing value leaves its field as the default record has
    // it.
    registry_.ReadRegString(key, QStringLiteral("SessionStart"), record.sessionStart, false);
    registry_.ReadRegString(key, QStringLiteral("SessionStop"), record.sessionStop, false);
    registry_.ReadRegString(key, QStringLiteral("Description"), record.description, false);
    registry_.ReadRegInteger(key, QStringLiteral("CallTime"), record.callTime, false);
    registry_.ReadRegString(key, QStringLiteral("CallCharges"), record.callCharges, false);
    registry_.ReadRegString(key, QStringLiteral("ConnectionName"), record.connectionName, false);
    registry_.ReadRegString(key, QStringLiteral("Number"), record.number, false);
    return record;
}

bool SessionLogStore::VisitStoredRecords(const Hive::InPlaceVisitor& visit) const {
    return dvx::VisitStoredRecords(registry_.hive(), visit);
}

bool SessionLogStore::VisitSessionRecords(const RecordVisitor& visit) const {
    return VisitStoredRecords([&visit](const SubKeyInPlace& stored) {
        visit(QString::fromUtf8(stored.nameUtf8()), SessionRecordCodec::texts(stored));
    });
}

QList<SessionRecord> SessionLogStore::ReadSessionRecords() const {
    QList<SessionRecord> records;
    // A walk that fails gives no records, not the ones read before it failed.
    if (!VisitSessionRecords(
            [&](const QString&, const SessionRecord& record) { records.append(record); }))
        return {};
    return records;
}

std::optional<HiveStamp> SessionLogStore::SessionLogStamp() const {
    return registry_.hive().stamp(kSessionsKey);
}

void SessionLogStore::DeleteSessionRecords() const {
    for (const QString& name : storedNames())
        registry_.DeleteRegKey(recordKey(name));
}

const QString& SessionLogStore::file() const {
    return registry_.hive().file();
}

HiveHealth SessionLogStore::health() const {
    return registry_.hive().health();
}

} // namespace dvx
