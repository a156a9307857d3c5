#pragma once

#include "metering/regional_settings.h"
#include "store/history/history_export.h"
#include "store/history/text_table.h"
#include "store/sessionlog/session_record.h"

#include <QString>
#include <functional>

namespace dvx {

// Writes sessions in one of the export formats a session at a time, handing each piece of text
// on as soon as it is made, so that a long log is never held whole. The table sizes its columns
// to their widest texts: every session it will write is measured first.
class SessionsWriter {
public:
    using Sink = std::function<void(const QString&)>;

    SessionsWriter(ExportFormat format, const RegionalSettings& regional, Sink sink);

    // Whether every session must be measured before the first is written.
    bool measuresFirst() const { return format_ == ExportFormat::text; }
    void measure(const HistorySession& session);
    void write(const HistorySession& session);
    // Ends the output; with no session written, an empty table, a header alone or "[]".
    void finish();

private:
    QStringList tableFields(const HistorySession& session) const;
    void begin();

    ExportFormat format_;
    const RegionalSettings& regional_;
    Sink sink_;
    TextTable table_;
    bool begun_ = false;
    bool anyWritten_ = false;
};

} // namespace dvx
