#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dvx {

// A table for people to read in a terminal: a header row, a rule, and the rows, each column as
// wide as its widest text, numbers aligned to the right.
class TextTable {
public:
    enum class Align { left, right };
    struct Column {
        QString title;
        Align align = Align::left;
    };

    explicit TextTable(QList<Column> columns);
    void row(QStringList fields);
    QString text() const;

    // A table written a row at a time, the widest texts measured before: each row's fields are
    // given to widen() first, then heading() and line() make the text as text() would.
    void widen(const QStringList& fields);
    QString heading() const;
    QString line(const QStringList& fields) const;

private:
    QList<Column> columns_;
    QList<qsizetype> widths_;
    QList<QStringList> rows_;
};

} // namespace dvx
