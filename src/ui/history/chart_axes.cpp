#include "ui/history/chart_axes.h"

#include "metering/currency.h"
#include "metering/isolated_text.h"
#include "metering/money_text.h"

#include <QCategoryAxis>
#include <QFontMetrics>
#include <cmath>

namespace dvx {

namespace {

constexpr int kMoneyMarks = 4;
// A cent is the smallest step an axis of money takes.
constexpr double kSmallestStep = 0.01;
constexpr int kGapBetweenNames = 12;

// 1, 2 or 5 times a power of ten: the smallest such step that reaches `highest` in a few marks.
double RoundStep(double highest) {
    const double rough = std::max(highest / kMoneyMarks, kSmallestStep);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough * (1 - 1e-9))
            return factor * power;
    }
    return 10 * power;
}

} // namespace

QCategoryAxis* MoneyAxis(double highest, const RegionalSettings& regional) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double step = RoundStep(highest);
    const int marks = std::max(1, int(std::ceil(highest / step - 1e-9)));
    axis->setStartValue(0);
    for (int mark = 0; mark <= marks; ++mark) {
        const Currency amount = Currency::fromRaw(std::llround(mark * step * Currency::kScale));
        axis->append(IsolatedWhereMixed(MoneyText(amount, regional)), mark * step);
    }
    axis->setRange(0, marks * step);
    return axis;
}

QCategoryAxis* BarNamesAxis(const QStringList& names, const QFont& font, int width) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(font);
    const QFontMetrics metrics(font);
    int widest = 1;
    for (const QString& name : names)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    const int fitting = std::max(1, width / (widest + kGapBetweenNames));
    const qsizetype count = names.size();
    const qsizetype every = std::max<qsizetype>(1, (count + fitting - 1) / fitting);
    axis->setStartValue(-0.5);
    // Counted back from the latest, so that it is always named.
    for (qsizetype at = (count - 1) % every; at < count; at += every)
        axis->append(names[at], double(at));
    axis->setRange(-0.5, double(std::max<qsizetype>(count, 1)) - 0.5);
    return axis;
}

} // namespace dvx
