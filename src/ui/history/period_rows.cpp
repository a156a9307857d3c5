/*
 * Builds the table of billing periods: the column titles, a period's name as shown, and rows
 * filled newest first with cells that can be selected but not edited.
 */
#include "ui/history/period_rows.h"

#include "metering/isolated_text.h"
#include "metering/money_text.h"
#include "store/history/history_export.h"

#include <QTableWidget>

namespace dvx {

QStringList PeriodColumnTitles() {
    return {QStringLiteral("Period"), QStringLiteral("Calls"), QStringLiteral("Time"),
            QStringLiteral("Cost"), QStringLiteral("Estimate")};
}

QString PeriodNameShown(const BillingPeriod& period, const RegionalSettings& regional) {
    // The last day shown is the day before end, so end is taken as the first day after the period:
    // a period ending on 1 April shows 31 March as its last day.
    return IsolatedWhereMixed(ShortDateText(period.start, regional)) + QStringLiteral(" - ") +
           IsolatedWhereMixed(ShortDateText(period.end.addDays(-1), regional));
}

namespace {

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

void FillPeriodRows(QTableWidget& table, const QList<BillingPeriod>& periods,
                    const RegionalSettings& regional) {
    // Setting zero rows first drops every old row and its items before the new count adds empty
    // rows.
    table.setRowCount(0);
    table.setRowCount(static_cast<int>(periods.size()));
    int row = 0;
    // The list is walked in reverse, so its last period lands on row 0.
    for (auto period = periods.crbegin(); period != periods.crend(); ++period, ++row) {
        const QString texts[] = {
            PeriodNameShown(*period, regional), QString::number(period->calls),
            PeriodDurationText(period->seconds), WholeMoneyText(period->cost, regional),
            period->estimate ? WholeMoneyText(period->estimate->cost, regional) : QString()};
        // texts holds one entry per column in PeriodColumn order, so count bounds the loop; only
        // the period's name is aligned left.
        for (int column = 0; column < static_cast<int>(PeriodColumn::count); ++column)
            table.setItem(row, column,
                          Cell(texts[column], column == 0 ? Qt::AlignLeft : Qt::AlignRight));
    }
}

} // namespace dvx
