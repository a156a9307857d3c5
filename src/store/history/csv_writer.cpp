/*
 * Turns fields into CSV text. CsvField quotes a field only when it holds a comma, a quote, a CR or
 * an LF, and doubles its quotes, so a"b becomes "a""b". row joins the fields with commas and ends
 * each row with CR LF. SpreadsheetSafe puts a ' before a text that a spreadsheet would read as a
 * formula.
 */
#include "store/history/csv_writer.h"

namespace dvx {

QString CsvField(const QString& field) {
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!quoted)
        return field;
    QString text = field;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString SpreadsheetSafe(const QString& text) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (text.isEmpty() || !kFormulaStarts.contains(text.front()))
        return text;
    return QLatin1Char('\'') + text;
}

void CsvWriter::row(const QStringList& fields) {
    for (qsizetype at = 0; at < fields.size(); ++at) {
        if (at > 0)
            text_.append(QLatin1Char(','));
        text_.append(CsvField(fields[at]));
    }
    // An empty field list still ends a row, so it gives a blank line.
    text_.append(QLatin1String("\r\n"));
}

} // namespace dvx
