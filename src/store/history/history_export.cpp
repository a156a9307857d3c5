/*
 * Turns session history and billing periods into export text in one of three formats. Periods are
 * built whole: PeriodsText picks a CSV writer, a JSON array writer or a TextTable according to the
 * format. Sessions go through SessionsWriter, whose sink appends each piece to a string.
 * SessionsText keeps that whole string, while WriteSessions flushes it to a device every
 * kSessionWriteStep sessions and asks the caller's callback whether to go on. The period and date
 * helpers at the end give the locale texts the table shows.
 */
#include "store/history/history_export.h"

#include "metering/date_time_text.h"
#include "metering/money_text.h"
#include "store/history/csv_writer.h"
#include "store/history/json_writer.h"
#include "store/history/plain_forms.h"
#include "store/history/sessions_writer.h"
#include "store/history/text_table.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace dvx {

namespace {

// This is the CSV header row; PeriodsJson writes the same keys as literals, so the two must change
// together.
const QStringList kPeriodKeys = {
    QStringLiteral("start"),         QStringLiteral("end"),  QStringLiteral("calls"),
    QStringLiteral("seconds"),       QStringLiteral("cost"), QStringLiteral("estimated_seconds"),
    QStringLiteral("estimated_cost")};

// A write that takes fewer bytes than it was given counts as a failure, not only the -1 of an
// error.
bool Put(QIODevice& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

// The sessions chosen, a step of sessions at a time: whether to go on is asked after each step.
// The table sizes its columns to every session it writes, so it measures them all first.
WriteEnd WriteSessionsInSteps(QIODevice& out, const QList<HistorySession>& sessions,
                              std::span<const qsizetype> chosen, ExportFormat format,
                              const RegionalSettings& regional,
                              const std::function<bool(qsizetype)>& goOn) {
    // pending gathers the sink's pieces between flushes; the std::exchange below empties it, so
    // only one step of text is held at a time.
    QString pending;
    SessionsWriter writer(format, regional, [&pending](const QString& piece) { pending += piece; });
    // For the table, every chosen session is formatted once here to set the column widths. That
    // way the heading, written before the first row, already fits the widest text. CSV and JSON
    // skip this pass.
    if (writer.measuresFirst()) {
        for (const qsizetype at : chosen)
            writer.measure(sessions[at]);
    }
    qsizetype done = 0;
    for (const qsizetype at : chosen) {
        writer.write(sessions[at]);
        // Output is flushed only after each 1000th session. For example, 2500 chosen sessions
        // flush at 1000 and 2000, and the last 500 go out with the closing text at the end.
        if (++done % kSessionWriteStep != 0)
            continue;
        if (!Put(out, std::exchange(pending, {})))
            return WriteEnd::failed;
        // A null goOn never stops the writing. When goOn answers false, the bytes already put out
        // stay in out, with no closing text.
        if (goOn && !goOn(done))
            return WriteEnd::stopped;
    }
    // finish adds the closing text (for JSON, "\n]\n" or "[]\n"), and the header when nothing was
    // chosen.
    writer.finish();
    return Put(out, pending) ? WriteEnd::written : WriteEnd::failed;
}

// An absent estimate leaves both estimate fields empty, so each row keeps seven fields under the
// seven keys.
QString PeriodsCsv(const QList<BillingPeriod>& periods) {
    CsvWriter csv;
    csv.row(kPeriodKeys);
    for (const BillingPeriod& p : periods)
        csv.row({IsoDateText(p.start), IsoDateText(p.end), QString::number(p.calls),
                 QString::number(p.seconds), PlainAmountText(p.cost),
                 p.estimate ? QString::number(p.estimate->seconds) : QString(),
                 p.estimate ? PlainAmountText(p.estimate->cost) : QString()});
    return csv.take();
}

// Amounts go in as digit texts from PlainAmountText, so costs stay exact and unquoted. An absent
// estimate writes null for both keys rather than leaving them out.
QString PeriodsJson(const QList<BillingPeriod>& periods) {
    JsonArrayWriter json;
    for (const BillingPeriod& p : periods) {
        json.beginObject();
        json.text("start", IsoDateText(p.start));
        json.text("end", IsoDateText(p.end));
        json.number("calls", p.calls);
        json.number("seconds", p.seconds);
        json.number("cost", PlainAmountText(p.cost));
        if (p.estimate) {
            json.number("estimated_seconds", p.estimate->seconds);
            json.number("estimated_cost", PlainAmountText(p.estimate->cost));
        } else {
            json.null("estimated_seconds");
            json.null("estimated_cost");
        }
        json.endObject();
    }
    return json.take();
}

// row widens each column as a period is added, so the whole table is sized before text() writes
// it.
QString PeriodsTable(const QList<BillingPeriod>& periods, const RegionalSettings& regional) {
    using Align = TextTable::Align;
    TextTable table({{QStringLiteral("Period")},
                     {QStringLiteral("Calls"), Align::right},
                     {QStringLiteral("Time"), Align::right},
                     {QStringLiteral("Cost"), Align::right},
                     {QStringLiteral("Estimated time"), Align::right},
                     {QStringLiteral("Estimated cost"), Align::right}});
    for (const BillingPeriod& p : periods)
        table.row({PeriodNameText(p, regional), QString::number(p.calls),
                   PeriodDurationText(p.seconds), WholeMoneyText(p.cost, regional),
                   p.estimate ? PeriodDurationText(p.estimate->seconds) : QString(),
                   p.estimate ? WholeMoneyText(p.estimate->cost, regional) : QString()});
    return table.text();
}

} // namespace

WriteEnd WriteSessions(QIODevice& out, const QList<HistorySession>& sessions,
                       std::span<const qsizetype> chosen, ExportFormat format,
                       const RegionalSettings& regional,
                       const std::function<bool(qsizetype)>& goOn) {
    return WriteSessionsInSteps(out, sessions, chosen, format, regional, goOn);
}

// Names match exactly and with case; any other name, the empty one included, gives no format.
std::optional<ExportFormat> ExportFormatNamed(QStringView name) {
    if (name == QLatin1String("text"))
        return ExportFormat::text;
    if (name == QLatin1String("csv"))
        return ExportFormat::csv;
    if (name == QLatin1String("json"))
        return ExportFormat::json;
    return std::nullopt;
}

// The whole output is held in one string. Measuring every session first matters only for the
// table; measure does nothing for the other formats.
QString SessionsText(const QList<HistorySession>& sessions, ExportFormat format,
                     const RegionalSettings& regional) {
    QString text;
    SessionsWriter writer(format, regional, [&text](const QString& piece) { text += piece; });
    for (const HistorySession& session : sessions)
        writer.measure(session);
    for (const HistorySession& session : sessions)
        writer.write(session);
    writer.finish();
    return text;
}

QString PeriodsText(const QList<BillingPeriod>& periods, ExportFormat format,
                    const RegionalSettings& regional) {
    // The text case breaks out to the table, and so does any value outside the three cases.
    switch (format) {
    case ExportFormat::csv:
        return PeriodsCsv(periods);
    case ExportFormat::json:
        return PeriodsJson(periods);
    case ExportFormat::text:
        break;
    }
    return PeriodsTable(periods, regional);
}

// For example, 3,000,000,000 seconds is beyond 32 bits and gives "50000000min, 00sec". Division
// truncates toward zero and the remainder's sign is dropped, so -3,000,000,005 gives
// "-50000000min, 05sec".
QString PeriodDurationText(std::int64_t seconds) {
    // Periods may hold more seconds than a 32-bit duration: those are written the same way.
    if (seconds >= INT32_MIN && seconds <= INT32_MAX)
        return DurationText(static_cast<std::int32_t>(seconds));
    return QStringLiteral("%1min, %2sec")
        .arg(seconds / 60)
        .arg(std::abs(seconds % 60), 2, 10, QLatin1Char('0'));
}

// The day is turned into a DateTime with encodeDate, so that DateTimeText writes it in the
// regional form.
QString ShortDateText(QDate day, const RegionalSettings& regional) {
    return DateTimeText(encodeDate(day), regional);
}

// A period's end is its first day outside it, so the name shows the day before as its last day. A
// month-long period ending on the first of the next month thus names the last day of its own
// month.
QString PeriodNameText(const BillingPeriod& period, const RegionalSettings& regional) {
    return ShortDateText(period.start, regional) + QStringLiteral(" - ") +
           ShortDateText(period.end.addDays(-1), regional);
}

} // namespace dvx
