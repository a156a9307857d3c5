/*
 * Formats sessions one at a time for SessionsWriter and hands each piece to the sink. begin writes
 * the CSV header or the table heading once, on the first write or in finish. The table's heading
 * and lines use the widths measured so far, so measure must see every session before the first
 * write. JSON puts out nothing in begin: the first object opens the array, and finish closes it.
 */
#include "store/history/sessions_writer.h"

#include "metering/date_time_text.h"
#include "metering/money_text.h"
#include "store/history/csv_writer.h"
#include "store/history/json_writer.h"
#include "store/history/plain_forms.h"

namespace dvx {

namespace {

TextTable SessionsTable() {
    using Align = TextTable::Align;
    return TextTable({{QStringLiteral("Start")},
                      {QStringLiteral("Stop")},
                      {QStringLiteral("Duration"), Align::right},
                      {QStringLiteral("Cost"), Align::right},
                      {QStringLiteral("Connection")},
                      {QStringLiteral("Description")}});
}

QString CsvRow(const QStringList& fields) {
    CsvWriter csv;
    csv.row(fields);
    return csv.take();
}

// The first object opens the array; each later one starts with the comma that separates it, so no
// comma is left dangling before the closing "\n]".
QString JsonObject(const HistorySession& s, bool first) {
    QString text = first ? QStringLiteral("[\n  {") : QStringLiteral(",\n  {");
    text += QStringLiteral("\"start\": %1, \"stop\": %2, \"seconds\": %3, \"cost\": %4, ")
                .arg(JsonString(IsoMomentText(s.start)), JsonString(IsoMomentText(s.stop)))
                .arg(s.seconds)
                .arg(PlainAmountText(s.cost));
    // Connection and description go into one two-argument arg call, which replaces both in a
    // single pass, so a % sign inside either is not read as a placeholder.
    text += QStringLiteral("\"connection\": %1, \"description\": %2}")
                .arg(JsonString(s.connection), JsonString(s.description));
    return text;
}

} // namespace

// The table is built for every format but used only for text. regional_ is a reference, so the
// settings must outlive the writer.
SessionsWriter::SessionsWriter(ExportFormat format, const RegionalSettings& regional, Sink sink)
    : format_(format), regional_(regional), sink_(std::move(sink)), table_(SessionsTable()) {}

QStringList SessionsWriter::tableFields(const HistorySession& s) const {
    return {DateTimeText(s.start, regional_),
            DateTimeText(s.stop, regional_),
            DurationText(s.seconds),
            WholeMoneyText(s.cost, regional_),
            s.connection,
            s.description};
}

void SessionsWriter::measure(const HistorySession& session) {
    if (measuresFirst())
        table_.widen(tableFields(session));
}

void SessionsWriter::begin() {
    if (begun_)
        return;
    begun_ = true;
    if (format_ == ExportFormat::csv)
        sink_(CsvRow({QStringLiteral("start"), QStringLiteral("stop"), QStringLiteral("seconds"),
                      QStringLiteral("cost"), QStringLiteral("connection"),
                      QStringLiteral("description")}));
    else if (format_ == ExportFormat::text)
        sink_(table_.heading());
}

void SessionsWriter::write(const HistorySession& s) {
    begin();
    switch (format_) {
    case ExportFormat::csv:
        // Only the free texts get the formula prefix; the moments, seconds and amount are written
        // as they are made.
        sink_(CsvRow({IsoMomentText(s.start), IsoMomentText(s.stop), QString::number(s.seconds),
                      PlainAmountText(s.cost), SpreadsheetSafe(s.connection),
                      SpreadsheetSafe(s.description)}));
        break;
    case ExportFormat::json:
        sink_(JsonObject(s, !anyWritten_));
        break;
    case ExportFormat::text:
        sink_(table_.line(tableFields(s)));
        break;
    }
    anyWritten_ = true;
}

void SessionsWriter::finish() {
    begin();
    // With nothing written, no object has opened the array, so JSON gets "[]" whole.
    if (format_ == ExportFormat::json)
        sink_(anyWritten_ ? QStringLiteral("\n]\n") : QStringLiteral("[]\n"));
}

} // namespace dvx
