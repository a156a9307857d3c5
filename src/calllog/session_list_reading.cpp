/*
 * Turns the stored session records into list rows, their names and the sums of their seconds and
 * charges. ReadSessionList reads the program's own store on the calling thread.
 * ReadSessionListOfHive opens the hive file read-only, hands back the record count first, then
 * reads, pausing for the window and ending early when `stop` is set. ListFiller takes each visited
 * record in turn; the first record that cannot be summed ends the sums, and the records after it
 * are skipped. A store that cannot be read, or a stopped reading, gives an empty reading.
 */
#include "calllog/session_list_reading.h"

#include "metering/long_list_room.h"
#include "metering/money_text.h"
#include "metering/seconds_sum.h"
#include "store/registry/hive.h"
#include "store/sessionlog/session_log_store.h"
#include "store/sessionlog/session_record_codec.h"

#include <QScopeGuard>
#include <algorithm>

namespace dvx {

namespace {

// Thrown by a visit to end a reading that is no longer wanted.
struct ReadingStopped {};

// Lists the records as they come, in record order, and sums them, up to a row that cannot be
// summed: that row is listed as far as it came, and the rows after it are not.
class ListFiller {
public:
    ListFiller(const RegionalSettings& regional, const WindowPriority* window,
               SessionListReading& reading)
        : codec_(regional), window_(window), reading_(reading) {}

    void add(const SubKeyInPlace& stored) {
        if (reading_.failure)
            return;
        // The check also passes at row 0, so the reading can wait for the window before its first
        // record.
        if (window_ != nullptr && reading_.rows.size() % kRowsBetweenPauses == 0)
            window_->waitWhilePaused();
        const std::int32_t callTime = SessionRecordCodec::callTimeOf(stored);
        const QByteArrayView charges = SessionRecordCodec::textOf(stored, "CALLCHARGES");
        StoredSession row = StoredSession::fromUtf8(
            SessionRecordCodec::textOf(stored, "SESSIONSTART"),
            SessionRecordCodec::textOf(stored, "DESCRIPTION"), callTime, charges);
        // The guard appends the row even on the early returns, so a record that fails is still
        // listed, cut short by stopBeforeDuration or stopBeforeCost.
        const auto listRow = qScopeGuard([this, &row, &stored] {
            reading_.rows.append(std::move(row));
            reading_.names.append(QString::fromUtf8(stored.nameUtf8()));
        });
        try {
            reading_.seconds = AddSeconds(reading_.seconds, callTime);
        } catch (...) {
            reading_.failure = std::current_exception();
            row.stopBeforeDuration();
            return;
        }
        // Reached only when the seconds were summed, so a charge that fails leaves this record's
        // seconds already in the sum.
        try {
            reading_.charges += codec_.listedCharge(charges);
        } catch (...) {
            reading_.failure = std::current_exception();
            row.stopBeforeCost();
        }
    }

private:
    static constexpr qsizetype kRowsBetweenPauses = 4096;

    SessionRecordCodec codec_;
    const WindowPriority* window_;
    SessionListReading& reading_;
};

SessionListReading Read(const SessionLogStore& store, const RegionalSettings& regional,
                        const WindowPriority* window, const std::atomic<bool>* stop,
                        qsizetype expected) {
    // Room for the calls still to come, so that a call's end never copies a long list whole.
    constexpr qsizetype kRowsAhead = 256;
    SessionListReading reading;
    // A negative count is taken as 0: with 1000 records expected, room for 1256 rows is reserved.
    ReserveRows(reading.rows, std::max<qsizetype>(expected, 0) + kRowsAhead);
    ListFiller filler(regional, window, reading);
    reading.readable = store.VisitStoredRecords([&](const SubKeyInPlace& stored) {
        // Throwing leaves the visit at once; ReadSessionListOfHive catches it and returns an empty
        // reading.
        if (stop != nullptr && stop->load(std::memory_order_relaxed))
            throw ReadingStopped{};
        filler.add(stored);
    });
    if (!reading.readable)
        return {};
    // With 1300 rows in room for 1400, only 100 slots are left, so room grows to 1556.
    if (reading.rows.capacity() - reading.rows.size() < kRowsAhead)
        ReserveRows(reading.rows, reading.rows.size() + kRowsAhead);
    return reading;
}

} // namespace

SessionListReading ReadSessionList(const SessionLogStore& store, const RegionalSettings& regional) {
    return Read(store, regional, nullptr, nullptr, store.RecordCount());
}

SessionListReading ReadSessionListOfHive(const QString& hiveFile, HiveSharing& sharing,
                                         const RegionalSettings& regional,
                                         const std::atomic<bool>& stop,
                                         const RecordsCounted& counted) {
    Hive hive(hiveFile, Hive::ReadOnly{}, &sharing);
    const SessionLogStore store{Registry(hive)};
    // Counted before the reading, so the count can be handed back long before the rows.
    const qsizetype count = store.RecordCount();
    if (counted)
        counted(count);
    try {
        return Read(store, regional, &sharing.window, &stop, count);
    } catch (const ReadingStopped&) {
        return {};
    }
}

} // namespace dvx
