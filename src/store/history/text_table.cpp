/*
 * Lays out a text table with fixed columns. The widths start at the title lengths and grow through
 * widen, which row calls for stored rows, or which a caller calls directly for a table written a
 * line at a time. line pads each field to its column, and heading and text are both built from
 * line. Widths count QString::size units.
 */
#include "store/history/text_table.h"

#include <algorithm>

namespace dvx {

TextTable::TextTable(QList<Column> columns) : columns_(std::move(columns)) {
    for (const Column& column : columns_)
        widths_.append(column.title.size());
}

void TextTable::row(QStringList fields) {
    widen(fields);
    rows_.append(std::move(fields));
}

void TextTable::widen(const QStringList& fields) {
    // Fields beyond the columns are ignored, and a shorter list widens only the columns it holds.
    for (qsizetype at = 0; at < widths_.size() && at < fields.size(); ++at)
        widths_[at] = std::max(widths_[at], fields[at].size());
}

QString TextTable::line(const QStringList& fields) const {
    QString row;
    for (qsizetype at = 0; at < columns_.size(); ++at) {
        const QString field = fields.value(at);
        if (at > 0)
            row.append(QLatin1String("  "));
        // Padding never cuts a field, so one wider than measured pushes the columns after it to
        // the right.
        row.append(columns_[at].align == Align::right ? field.rightJustified(widths_[at])
                                                      : field.leftJustified(widths_[at]));
    }
    // A description may hold line breaks: the row stays one line.
    row.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Trimming trailing spaces means a left-aligned last column is not padded out, and a row of
    // empty fields comes out as just a newline.
    while (row.endsWith(QLatin1Char(' ')))
        row.chop(1);
    row.append(QLatin1Char('\n'));
    return row;
}

QString TextTable::heading() const {
    QStringList titles;
    QStringList rules;
    for (qsizetype at = 0; at < columns_.size(); ++at) {
        titles.append(columns_[at].title);
        rules.append(QString(widths_[at], QLatin1Char('-')));
    }
    return line(titles) + line(rules);
}

QString TextTable::text() const {
    QString text = heading();
    for (const QStringList& fields : rows_)
        text.append(line(fields));
    return text;
}

} // namespace dvx
