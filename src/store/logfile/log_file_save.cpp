/*
 * Writes a log file as a header record made from the save moment, followed by one record per
 * listed session in list order, each encoded through the kept Windows-1252 code page. SaveLogFile
 * writes straight into the named file, truncating it first. SaveLogFileWhole writes through a
 * ReplacingFile's descriptor with a borrowed writer and asks goOn before the first row, during the
 * rows and after the last. It commits only when nothing stopped it, so a stopped save returns
 * false and leaves the named file as it was.
 */
#include "store/logfile/log_file.h"
#include "store/logfile/log_file_header.h"
#include "store/logfile/log_session_record.h"
#include "store/logfile/replacing_file.h"

namespace dvx {

namespace {

// The header, then the rows in list order; false when `goOn` stopped it.
bool WriteLogRecords(const ListedSessions& sessions, DateTime savedAt, const RegionalSettings& rs,
                     LogRecordFileWriter& file, const std::function<bool(qsizetype)>& goOn) {
    const Windows1252& codePage = Windows1252::kept();
    file.write(encodeLogRecord(logFileHeader(savedAt)));
    qsizetype written = 0;
    for (const ListedSession& session : sessions) {
        // Read first: a session that cannot be read leaves no record behind.
        const LogSessionRecord record = sessionRecordOf(session, rs);
        // The record is encoded straight into the writer's next buffer slot, so it must be
        // complete before the writer is used again.
        encodeSessionRecord(record, codePage, file.next());
        // goOn is asked only after every kLogSaveStep-th row, with the count written so far; rows
        // between those steps cannot stop the save.
        if (++written % kLogSaveStep == 0 && goOn && !goOn(written))
            return false;
    }
    return true;
}

} // namespace

void SaveLogFile(const ListedSessions& sessions, DateTime savedAt, const RegionalSettings& rs,
                 const QString& fileName) {
    LogRecordFileWriter file(fileName);
    WriteLogRecords(sessions, savedAt, rs, file, {});
    file.close();
}

bool SaveLogFileWhole(const ListedSessions& sessions, DateTime savedAt, const RegionalSettings& rs,
                      const QString& fileName, const std::function<bool(qsizetype)>& goOn) {
    ReplacingFile whole(fileName);
    // Asked once with 0 before anything is written, so a save stopped here costs only the empty
    // new file, which the ReplacingFile removes.
    if (goOn && !goOn(0))
        return false;
    LogRecordFileWriter file(LogRecordFileWriter::Borrowed{whole.descriptor()});
    if (!WriteLogRecords(sessions, savedAt, rs, file, goOn))
        return false;
    // Closing the borrowed writer pushes its buffered records to the descriptor but leaves the
    // descriptor to the ReplacingFile, which commit() then syncs and renames.
    file.close();
    // The last check sees the full row count; returning false here still discards everything
    // written.
    if (goOn && !goOn(sessions.size()))
        return false;
    whole.commit();
    return true;
}

} // namespace dvx
