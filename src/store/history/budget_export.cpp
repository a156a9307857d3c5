/*
 * Renders the budget standing of a billing period as CSV, JSON or plain text, for export.
 * BudgetText picks the renderer by format. Each renderer also handles a missing standing: CSV
 * gives only its header, JSON gives null, and the text gives a sentence saying so. State names
 * come from BudgetStateName, and both machine formats use the same key names.
 */
#include "store/history/budget_export.h"

#include "metering/money_text.h"
#include "store/history/csv_writer.h"
#include "store/history/json_writer.h"
#include "store/history/plain_forms.h"

namespace dvx {

namespace {

// CSV header cells, in the order of the data row; the JSON keys use the same names.
const QStringList kBudgetKeys = {QStringLiteral("start"),    QStringLiteral("end"),
                                 QStringLiteral("budget"),   QStringLiteral("spent"),
                                 QStringLiteral("estimate"), QStringLiteral("state")};

// Without a standing only the header row is written. A missing estimate leaves an empty cell.
QString BudgetCsv(const std::optional<BudgetStanding>& standing) {
    CsvWriter csv;
    csv.row(kBudgetKeys);
    if (standing)
        csv.row({IsoDateText(standing->periodStart), IsoDateText(standing->periodEnd),
                 PlainAmountText(standing->budget), PlainAmountText(standing->spent),
                 standing->estimate ? PlainAmountText(*standing->estimate) : QString(),
                 BudgetStateName(standing->state)});
    return csv.take();
}

QString BudgetJson(const std::optional<BudgetStanding>& standing) {
    if (!standing)
        return QStringLiteral("null\n");
    // Amounts go in bare, without JsonString, while dates and the state are passed through
    // JsonString.
    QString text = QStringLiteral("{\"start\": %1, \"end\": %2, \"budget\": %3, \"spent\": %4, ")
                       .arg(JsonString(IsoDateText(standing->periodStart)),
                            JsonString(IsoDateText(standing->periodEnd)),
                            PlainAmountText(standing->budget), PlainAmountText(standing->spent));
    // A missing estimate is written as JSON null.
    text +=
        QStringLiteral("\"estimate\": %1, \"state\": %2}\n")
            .arg(standing->estimate ? PlainAmountText(*standing->estimate) : QStringLiteral("null"),
                 JsonString(BudgetStateName(standing->state)));
    return text;
}

QString BudgetLines(const std::optional<BudgetStanding>& standing,
                    const RegionalSettings& regional) {
    if (!standing)
        return QStringLiteral("No budget is set for the billing periods.\n");
    // A period with zero and empty values in every other field, built only so that PeriodNameText
    // can name the span from start to end.
    const BillingPeriod period{standing->periodStart, standing->periodEnd, 0, 0, {}, {}};
    return QStringLiteral("Period:   %1\nBudget:   %2\nSpent:    %3\nEstimate: %4\n%5\n")
        .arg(PeriodNameText(period, regional), MoneyText(standing->budget, regional),
             MoneyText(standing->spent, regional),
             standing->estimate ? MoneyText(*standing->estimate, regional)
                                : QStringLiteral("none until the period has run a day"),
             BudgetStateText(*standing, regional));
}

} // namespace

// BudgetState::within, and any value the switch does not list, comes out as "within".
QString BudgetStateName(BudgetState state) {
    switch (state) {
    case BudgetState::overPace:
        return QStringLiteral("over-pace");
    case BudgetState::nearlySpent:
        return QStringLiteral("nearly-spent");
    case BudgetState::spent:
        return QStringLiteral("spent");
    case BudgetState::within:
        break;
    }
    return QStringLiteral("within");
}

// Text is also what any format not listed in the switch gets.
QString BudgetText(const std::optional<BudgetStanding>& standing, ExportFormat format,
                   const RegionalSettings& regional) {
    switch (format) {
    case ExportFormat::csv:
        return BudgetCsv(standing);
    case ExportFormat::json:
        return BudgetJson(standing);
    case ExportFormat::text:
        break;
    }
    return BudgetLines(standing, regional);
}

} // namespace dvx
