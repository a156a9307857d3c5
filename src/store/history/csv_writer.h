#pragma once

#include <QString>
#include <QStringList>
#include <utility>

namespace dvx {

// Writes rows of CSV as spreadsheets read it: fields separated by commas, rows ended by CR LF,
// and a field that holds a comma, a quote or a line break put in quotes with each quote
// doubled.
class CsvWriter {
public:
    void row(const QStringList& fields);
    QString take() { return std::move(text_); }

private:
    QString text_;
};

// The field as it stands in a CSV row.
QString CsvField(const QString& field);
// A text that a spreadsheet would take for a formula (one beginning with =, +, -, @, a tab or a
// carriage return) with a ' put in front, as spreadsheet exporters do; any other as it is.
QString SpreadsheetSafe(const QString& text);

} // namespace dvx
