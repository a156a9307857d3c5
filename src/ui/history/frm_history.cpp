/*
 * Reads the session log on a worker thread and, once it is read, shows it. showReading takes the
 * reading, and showPeriods then builds the billing periods from the period sessions and the start
 * day. showPeriods fills the table and the periods chart, updates the budget line and selects the
 * newest row. Selecting a row draws the chosen period's days chart through LVPeriodsSelect. Each
 * handler runs inside Guarded with the dialogs service. Start-day and budget changes are passed to
 * the services' keep callbacks before the periods are shown again.
 */
#include "ui/history/frm_history.h"

#include "metering/periods/budget_watch.h"

#include "metering/money_text.h"

#include "metering/periods/daily_costs.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/error_guard.h"
#include "store/history/history_export.h"
#include "ui/history/period_charts.h"
#include "ui/history/period_rows.h"

#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QThread>
#include <memory>

namespace dvx {

namespace {

QString SessionCountText(qsizetype count) {
    if (count == 0)
        return QStringLiteral("No sessions");
    return count == 1 ? QStringLiteral("1 session") : QStringLiteral("%1 sessions").arg(count);
}

QString UnreadText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 record could not be read and is left out")
                      : QStringLiteral("%1 records could not be read and are left out").arg(count);
}

} // namespace

// The controls must exist before connectHandlers wires them, and both before Reload shows the
// reading.
TfrmHistory::TfrmHistory(HistoryServices services, QWidget* owner)
    : QWidget(owner, Qt::Window), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Dorvantix - History"));
    buildControls();
    connectHandlers();
    Reload();
}

TfrmHistory::~TfrmHistory() {
    // The reading holds nothing of the window's, but must end before its thread goes.
    if (reader_)
        reader_->wait();
}

void TfrmHistory::connectHandlers() {
    // Wraps a member handler so that it runs inside Guarded with the dialogs service.
    const auto guarded = [this](void (TfrmHistory::*handler)()) {
        return [this, handler] {
            Guarded(services_.dialogs, [this, handler] { (this->*handler)(); });
        };
    };
    connect(edtPeriodStartDay, &QSpinBox::valueChanged, this,
            guarded(&TfrmHistory::edtPeriodStartDayChange));
    connect(edtPeriodBudget, &QLineEdit::editingFinished, this,
            guarded(&TfrmHistory::edtPeriodBudgetChange));
    connect(LVPeriods, &QTableWidget::itemSelectionChanged, this,
            guarded(&TfrmHistory::LVPeriodsSelect));
    connect(btnExportCsv, &QPushButton::clicked, this, guarded(&TfrmHistory::btnExportCsvClick));
    // Close needs no guard; it is connected straight to the window's close.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

QDateTime TfrmHistory::now() const {
    // Periods and the budget are judged against the services' clock, not the system time.
    return QDateTime::fromMSecsSinceEpoch(services_.clock.instantMs());
}

void TfrmHistory::Reload() {
    // While a reading runs, a further Reload is ignored, not queued.
    if (reader_)
        return;
    showReadingUnderWay(true);
    btnExportCsv->setEnabled(false);
    // The result lives in an object that both lambdas share. The thread captures copies of the
    // services' fields, so it touches no member of the window.
    auto reading = std::make_shared<HistoryReading>();
    reader_ = QThread::create(
        [reading, file = services_.hiveFile, sharing = services_.hiveSharing,
         regional = services_.regional] { *reading = ReadHistoryOfHive(file, sharing, regional); });
    reader_->setParent(this);
    // With `this` as the context, the handler runs on the window's thread. `reader_` is cleared
    // before showReading, so reading() is already false when historyShown is emitted.
    connect(reader_, &QThread::finished, this, [this, reading] {
        reader_->deleteLater();
        reader_ = nullptr;
        showReadingUnderWay(false);
        Guarded(services_.dialogs, [this, reading] { showReading(std::move(*reading)); });
    });
    reader_->start();
}

void TfrmHistory::showReading(HistoryReading reading) {
    {
        // Blocked so that setting the read start day neither saves it back through keepStartDay
        // nor shows the periods an extra time.
        const QSignalBlocker quiet(edtPeriodStartDay);
        edtPeriodStartDay->setValue(reading.startDay);
        edtPeriodStartDay->setEnabled(true);
    }
    budget_ = reading.budget;
    edtPeriodBudget->setText(budget_ ? MoneyText(*budget_, services_.regional) : QString());
    edtPeriodBudget->setEnabled(true);
    // On a failed read the sessions are cleared, but the reading's period sessions are still taken
    // below.
    if (!reading.history) {
        sessions_.clear();
        setStatus(QStringLiteral("Cannot read the session log: %1").arg(reading.error));
    } else {
        sessions_ = std::move(reading.history->sessions);
        const qsizetype unread = reading.history->unread.size();
        // For 3 sessions and 1 unread record the status reads "3 sessions; 1 record could not be
        // read and is left out".
        setStatus(unread == 0 ? SessionCountText(sessions_.size())
                              : QStringLiteral("%1; %2").arg(SessionCountText(sessions_.size()),
                                                             UnreadText(unread)));
        lblStatus->setToolTip(
            unread == 0 ? QString()
                        : QStringLiteral("Run dorvantix-log sessions to see which and why"));
    }
    // A log that holds nothing says so in place of the empty panes; one that could not be
    // read, or whose records could not, shows what there is beside the status that says why.
    const bool nothingLogged =
        reading.history && sessions_.isEmpty() && reading.history->unread.isEmpty();
    // Page 0 is the splitter that holds the table and the charts.
    panes_->setCurrentIndex(nothingLogged ? panes_->indexOf(lblEmpty) : 0);
    periodSessions_ = std::move(reading.periodSessions);
    showPeriods();
    btnExportCsv->setEnabled(!sessions_.isEmpty());
    emit historyShown();
}

// An amount as a user types it: digits (of any script) with at most one decimal separator, and
// around them only the currency symbol, digit-group separators and blanks; nothing else.
std::optional<Currency> TfrmHistory::TypedAmount(const QString& text,
                                                 const RegionalSettings& regional) {
    // `rest` keeps all but the currency symbol, group separators and blanks. The text is refused
    // when `rest` is empty or when its length differs from that of what DigitsAndDecimalSeparator
    // keeps of the whole text.
    QString rest = text;
    if (!regional.currencySymbol.isEmpty())
        rest.remove(regional.currencySymbol);
    if (!regional.thousandSeparator.isEmpty())
        rest.remove(regional.thousandSeparator);
    rest.remove(QRegularExpression(QStringLiteral("\\s")));
    const QString digits = DigitsAndDecimalSeparator(text, regional);
    if (rest.isEmpty() || rest.size() != digits.size())
        return std::nullopt;
    // The amount is read in ten-thousandths and becomes the raw Currency value.
    const std::optional<std::int64_t> raw = ReadTenThousandths(digits, regional);
    return raw ? std::optional<Currency>(Currency::fromRaw(*raw)) : std::nullopt;
}

void TfrmHistory::setStatus(const QString& text) {
    lblStatus->setText(text);
    lblStatus->setAccessibleDescription(text);
    // A screen reader that watches the status hears it change.
    QAccessibleEvent changed(lblStatus, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void TfrmHistory::showReadingUnderWay(bool underWay) {
    pbReading->setVisible(underWay);
    if (underWay)
        setStatus(QStringLiteral("Reading the session log..."));
}

void TfrmHistory::showPeriods() {
    periods_ = BillingPeriods(periodSessions_, edtPeriodStartDay->value(), now());
    {
        // Blocked so that refilling the rows fires no selection handler; the selection is set
        // once, below.
        const QSignalBlocker quiet(LVPeriods);
        FillPeriodRows(*LVPeriods, periods_, services_.regional);
    }
    chtPeriods->setAccessibleDescription(
        ShowPeriodCosts(*periodChart_, periods_, services_.regional, budget_));
    showBudget();
    // Selecting the newest row draws its days chart through the selection signal. With no rows,
    // the handler is called directly to clear that chart.
    if (LVPeriods->rowCount() > 0)
        LVPeriods->selectRow(0);
    else
        LVPeriodsSelect();
}

const BillingPeriod* TfrmHistory::chosenPeriod() const {
    const QList<QTableWidgetSelectionRange> ranges = LVPeriods->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    // Rows run newest first.
    const qsizetype at = periods_.size() - 1 - ranges.first().topRow();
    return at >= 0 && at < periods_.size() ? &periods_[at] : nullptr;
}

void TfrmHistory::edtPeriodStartDayChange() {
    const int day = edtPeriodStartDay->value();
    services_.keepStartDay(day);
    showPeriods();
}

void TfrmHistory::edtPeriodBudgetChange() {
    const QString text = edtPeriodBudget->text().trimmed();
    std::optional<Currency> budget;
    if (!text.isEmpty()) {
        const std::optional<Currency> typed = TypedAmount(text, services_.regional);
        if (!typed) {
            // The refusal shows 15 currency units as the form expected. The budget and the box's
            // text are left as they were.
            setStatus(QStringLiteral("'%1' is not an amount: type the budget as %2")
                          .arg(text, MoneyText(Currency::fromUnits(15), services_.regional)));
            return;
        }
        // A zero or negative amount, like an empty box, means no budget.
        if (*typed > Currency())
            budget = typed;
    }
    // An unchanged budget is neither saved nor shown again.
    if (budget == budget_)
        return;
    budget_ = budget;
    if (services_.keepBudget)
        services_.keepBudget(budget_);
    // The budget is written back in the locale's form.
    edtPeriodBudget->setText(budget_ ? MoneyText(*budget_, services_.regional) : QString());
    showPeriods();
}

// The running period against the budget, the calls recorded so far; the running call's charge
// joins them in the program's own watch.
void TfrmHistory::showBudget() {
    // A new watch is built on each call from the same sessions, start day and budget the window
    // shows.
    BudgetWatch watch;
    watch.setLog(periodSessions_);
    watch.setStartDay(edtPeriodStartDay->value());
    watch.setBudget(budget_);
    // The running charge is zero here; a missing standing means that no budget is set.
    const std::optional<BudgetStanding> standing = watch.standing(Currency(), now());
    const QString text = standing ? BudgetStateText(*standing, services_.regional)
                                  : QStringLiteral("No budget is set for the periods.");
    lblBudget->setText(text);
    lblBudget->setAccessibleDescription(text);
}

void TfrmHistory::LVPeriodsSelect() {
    const BillingPeriod* period = chosenPeriod();
    if (period == nullptr) {
        chtDays->setAccessibleDescription(
            ShowDailyCosts(*dayChart_, {}, QDate(), services_.regional));
        return;
    }
    const QString name = PeriodNameShown(*period, services_.regional);
    // The period on a line of its own, so that the title stays clear of the money axis.
    dayChart_->setTitle(QStringLiteral("Cost per day<br>%1").arg(name.toHtmlEscaped()));
    chtDays->setAccessibleName(QStringLiteral("Cost per day, %1").arg(name));
    chtDays->setAccessibleDescription(
        ShowDailyCosts(*dayChart_, DailyCosts(periodSessions_, period->start, period->end),
                       period->start, services_.regional));
}

} // namespace dvx
