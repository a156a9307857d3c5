/*
 * Fills a chart with stacked bars of billing-period costs or daily costs, and returns in words
 * what it draws. ShowPeriodCosts and ShowDailyCosts each build their bar sets, then hand them to
 * Show. Show clears the chart's old series and axes, sizes the cost axis to the tallest stack and
 * attaches both axes. The budget line is added after Show, so that it can attach to the axes Show
 * just made.
 */
#include "ui/history/period_charts.h"
#include "ui/history/chart_axes.h"
#include "ui/history/period_rows.h"

#include "metering/isolated_text.h"
#include "metering/money_text.h"
#include "store/history/history_export.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QStackedBarSeries>
#include <algorithm>

namespace dvx {

namespace {

double Units(Currency amount) {
    return static_cast<double>(amount.raw()) / Currency::kScale;
}

// The narrowest the bars' names are given room for: a chart not yet laid out has no plot area.
constexpr int kLeastNamesWidth = 240;

// Replaces what the chart showed by the series along the categories, with a cost axis that
// names the currency and writes its amounts as the locale writes money.
// The cost axis reaches at least `least`, so that a line drawn there shows.
void Show(QChart& chart, QAbstractBarSeries* series, const QStringList& categories,
          const RegionalSettings& regional, double least = 0) {
    // The old series and axes go first, so each call replaces the chart's content rather than
    // adding to it.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes())
        chart.removeAxis(axis);
    series->setBarWidth(0.8);
    chart.addSeries(series);
    QFont labels = chart.titleFont();
    labels.setBold(false);
    const int width = std::max(kLeastNamesWidth, int(chart.plotArea().width()));
    QCategoryAxis* along = BarNamesAxis(categories, labels, width);
    // The bars stand on each other: the axis reaches the highest stack.
    double highest = least;
    const QList<QBarSet*> sets = series->barSets();
    // Each category's stack is the sum of every set's value at that index, counted over the first
    // set's length; cost 30 with estimate 12 makes a stack of 42. With no sets, highest stays at
    // least.
    for (int at = 0; !sets.isEmpty() && at < sets.first()->count(); ++at) {
        double stacked = 0;
        for (QBarSet* set : sets)
            stacked += set->at(at);
        highest = std::max(highest, stacked);
    }
    QCategoryAxis* cost = MoneyAxis(highest, regional);
    cost->setLabelsFont(labels);
    cost->setTitleFont(labels);
    cost->setTitleText(QStringLiteral("Cost"));
    chart.addAxis(along, Qt::AlignBottom);
    chart.addAxis(cost, Qt::AlignLeft);
    series->attachAxis(along);
    series->attachAxis(cost);
}

// A period named by the month and year it starts in.
QString MonthLabel(QDate day, const RegionalSettings& regional) {
    return QStringLiteral("%1 %2")
        .arg(regional.names.abbreviatedMonths[static_cast<size_t>(day.month() - 1)])
        .arg(day.year());
}

// The costliest period is the first one of the highest cost, since max_element keeps the earliest
// on ties. Then each period that carries an estimate adds its own sentence.
QString PeriodCostsInWords(const QList<BillingPeriod>& periods, const RegionalSettings& regional) {
    if (periods.isEmpty())
        return QStringLiteral("No periods.");
    const auto costliest = std::max_element(
        periods.cbegin(), periods.cend(),
        [](const BillingPeriod& a, const BillingPeriod& b) { return a.cost < b.cost; });
    QString words = QStringLiteral("Costliest period: %1, %2.")
                        .arg(PeriodNameShown(*costliest, regional),
                             IsolatedWhereMixed(MoneyText(costliest->cost, regional)));
    for (const BillingPeriod& period : periods) {
        if (period.estimate)
            words += QStringLiteral(" The running period, %1, is heading for %2.")
                         .arg(PeriodNameShown(period, regional),
                              IsolatedWhereMixed(MoneyText(period.estimate->cost, regional)));
    }
    return words;
}

// The budget as a line across all the bars, on the chart's axes.
void DrawBudgetLine(QChart& chart, double budget, qsizetype bars) {
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Budget"));
    // Bars stand at category positions 0 to bars-1, so the line runs from half a category before
    // the first to half after the last; with 3 bars it runs from -0.5 to 2.5.
    line->append(-0.5, budget);
    line->append(static_cast<double>(bars) - 0.5, budget);
    QPen pen(QColor(0xc0, 0x20, 0x20));
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    chart.addSeries(line);
    for (QAbstractAxis* axis : chart.axes())
        line->attachAxis(axis);
}

} // namespace

QString ShowPeriodCosts(QChart& chart, const QList<BillingPeriod>& periods,
                        const RegionalSettings& regional, std::optional<Currency> budget) {
    auto* costs = new QBarSet(QStringLiteral("Cost"));
    auto* estimates = new QBarSet(QStringLiteral("Estimate to the period's end"));
    QStringList categories;
    // Only the last kChartedPeriods periods are charted: with 30 periods first is 6, and with
    // fewer than 24 it is 0.
    const qsizetype first = std::max<qsizetype>(0, periods.size() - kChartedPeriods);
    for (qsizetype at = first; at < periods.size(); ++at) {
        const BillingPeriod& period = periods[at];
        categories.append(MonthLabel(period.start, regional));
        costs->append(Units(period.cost));
        // The estimate bar holds only what the estimate adds above the cost so far, floored at
        // zero: a cost of 40 heading for 55 stacks a bar of 15 on the 40.
        estimates->append(period.estimate
                              ? std::max(0.0, Units(period.estimate->cost) - Units(period.cost))
                              : 0.0);
    }
    estimates->setColor(QColor(0xf0, 0xa0, 0x30));
    auto* series = new QStackedBarSeries;
    series->append(costs);
    series->append(estimates);
    // The budget passed as the least keeps the cost axis tall enough for the budget line to show
    // even when it is above every bar.
    Show(chart, series, categories, regional, budget ? Units(*budget) : 0);
    if (!budget)
        return PeriodCostsInWords(periods, regional);
    DrawBudgetLine(chart, Units(*budget), categories.size());
    return PeriodCostsInWords(periods, regional) +
           QStringLiteral(" The budget per period is %1.")
               .arg(IsolatedWhereMixed(MoneyText(*budget, regional)));
}

QString ShowDailyCosts(QChart& chart, const QList<Currency>& costs, QDate first,
                       const RegionalSettings& regional) {
    auto* days = new QBarSet(QStringLiteral("Cost per day"));
    QStringList categories;
    for (qsizetype at = 0; at < costs.size(); ++at) {
        // Each bar is named by its day of the month counted from first; costs[0] is the day first
        // itself.
        categories.append(QString::number(first.addDays(at).day()));
        days->append(Units(costs[at]));
    }
    auto* series = new QStackedBarSeries;
    series->append(days);
    Show(chart, series, categories, regional);
    const auto costliest = std::max_element(costs.cbegin(), costs.cend());
    // An empty list, or one whose largest cost is zero or less, counts as a period without calls.
    if (costliest == costs.cend() || costliest->raw() <= 0)
        return QStringLiteral("No calls in this period.");
    return QStringLiteral("Costliest day: %1, %2.")
        .arg(IsolatedWhereMixed(ShortDateText(first.addDays(costliest - costs.cbegin()), regional)),
             IsolatedWhereMixed(MoneyText(*costliest, regional)));
}

} // namespace dvx
