// The History window's controls: the start day and the status along the top, the table of
// periods above the two charts, and the export and Close along the bottom. An empty log shows a
// word of why in place of the empty panes.
#include "metering/periods/billing_period.h"
#include "ui/history/frm_history.h"
#include "ui/history/period_rows.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dvx {

namespace {

// The program's windows all speak in one font.
QFont WindowFont() {
    // Wherever "MS Sans Serif" is not installed, Qt uses Liberation Sans in its place; the
    // substitution applies to the whole application.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont font(QStringLiteral("MS Sans Serif"));
    // Set in pixels, so the size does not follow the screen's point-to-pixel scale.
    font.setPixelSize(11);
    return font;
}

QChartView* ChartView(QChart* chart, const QString& name, const QString& title, const QFont& font) {
    chart->setTitle(title);
    QFont titleFont = font;
    titleFont.setBold(true);
    // The title gets a bold copy of the window font; the legend keeps the plain font.
    chart->setTitleFont(titleFont);
    chart->legend()->setFont(font);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, so the window's chart pointers are never deleted by
    // the window itself.
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setObjectName(name);
    view->setAccessibleName(title);
    // Tab stops on a chart, so that a screen reader says what it shows.
    view->setFocusPolicy(Qt::TabFocus);
    // Keeps both charts readable when the splitters are dragged.
    view->setMinimumSize(340, 320);
    return view;
}

QTableWidget* PeriodTable(QWidget* parent) {
    // The column count comes from PeriodColumn, so it matches the titles and the rows that
    // FillPeriodRows writes.
    auto* table = new QTableWidget(0, static_cast<int>(PeriodColumn::count), parent);
    table->setObjectName(QStringLiteral("LVPeriods"));
    table->setAccessibleName(QStringLiteral("Periods"));
    table->setHorizontalHeaderLabels(PeriodColumnTitles());
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only whole single rows can be selected; chosenPeriod reads the top row of the first range.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrow keys move within it.
    table->setTabKeyNavigation(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns fit their contents, and the last column takes the room left over.
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

QSplitter* NamedSplitter(Qt::Orientation orientation, const QString& name) {
    auto* splitter = new QSplitter(orientation);
    splitter->setAccessibleName(name);
    // No pane can be dragged shut.
    splitter->setChildrenCollapsible(false);
    return splitter;
}

} // namespace

void TfrmHistory::buildControls() {
    const QFont font = WindowFont();
    // Set on the window so that every child widget inherits it. The charts do not inherit it, so
    // ChartView is given the font explicitly.
    setFont(font);
    lblPeriodStartDay = new QLabel(QStringLiteral("Periods start on &day:"), this);
    edtPeriodStartDay = new QSpinBox(this);
    edtPeriodStartDay->setObjectName(QStringLiteral("edtPeriodStartDay"));
    edtPeriodStartDay->setRange(kFirstPeriodStartDay, kLastPeriodStartDay);
    // A day typed is taken when it is complete, not digit by digit.
    edtPeriodStartDay->setKeyboardTracking(false);
    // Written in plain digits, as every number and time the program shows.
    edtPeriodStartDay->setLocale(QLocale::c());
    // Until the log is read, the box shows the default day and is disabled; showReading sets the
    // read day and enables it.
    edtPeriodStartDay->setValue(kDefaultPeriodStartDay);
    edtPeriodStartDay->setEnabled(false);
    edtPeriodStartDay->setAccessibleName(QStringLiteral("Periods start on day"));
    edtPeriodStartDay->setToolTip(
        QStringLiteral("The day of the month on which your bill's period starts"));
    // The buddy lets the label's Alt+D move the focus to the spin box.
    lblPeriodStartDay->setBuddy(edtPeriodStartDay);
    lblPeriodBudget = new QLabel(QStringLiteral("&Budget per period:"), this);
    edtPeriodBudget = new QLineEdit(this);
    edtPeriodBudget->setObjectName(QStringLiteral("edtPeriodBudget"));
    edtPeriodBudget->setAccessibleName(QStringLiteral("Budget per period"));
    edtPeriodBudget->setToolTip(QStringLiteral(
        "What a period's calls may cost; Dorvantix warns when the period heads over it, at 80 % "
        "spent and when it is spent. Empty or 0: no budget"));
    // Enabled by showReading once the saved budget is known.
    edtPeriodBudget->setEnabled(false);
    edtPeriodBudget->setMaximumWidth(120);
    lblPeriodBudget->setBuddy(edtPeriodBudget);
    lblBudget = new QLabel(this);
    lblBudget->setObjectName(QStringLiteral("lblBudget"));
    lblBudget->setAccessibleName(QStringLiteral("Budget"));
    lblBudget->setWordWrap(true);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAccessibleName(QStringLiteral("Status"));
    pbReading = new QProgressBar(this);
    pbReading->setObjectName(QStringLiteral("pbReading"));
    pbReading->setAccessibleName(QStringLiteral("Reading the session log"));
    // The reading does not say how far it got: the bar says it is busy.
    pbReading->setRange(0, 0);
    pbReading->setTextVisible(false);
    pbReading->setMaximumWidth(160);
    // Hidden until Reload shows it through showReadingUnderWay.
    pbReading->hide();

    LVPeriods = PeriodTable(this);
    // Made without a parent; ChartView's view takes it over.
    periodChart_ = new QChart;
    chtPeriods = ChartView(periodChart_, QStringLiteral("chtPeriods"),
                           QStringLiteral("Cost per period"), font);
    dayChart_ = new QChart;
    chtDays = ChartView(dayChart_, QStringLiteral("chtDays"),
                        QStringLiteral("Cost per day of the chosen period"), font);

    cbAllPeriods = new QCheckBox(QStringLiteral("&All periods"), this);
    cbAllPeriods->setObjectName(QStringLiteral("cbAllPeriods"));
    cbAllPeriods->setAccessibleName(QStringLiteral("All periods"));
    cbAllPeriods->setToolTip(
        QStringLiteral("Export the sessions of all periods, not only of the chosen one"));
    btnExportCsv = new QPushButton(QStringLiteral("&Export CSV..."), this);
    btnExportCsv->setObjectName(QStringLiteral("btnExportCsv"));
    btnExportCsv->setAccessibleName(QStringLiteral("Export CSV..."));
    btnExportCsv->setToolTip(QStringLiteral("Saves the sessions as CSV for a spreadsheet"));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAccessibleName(QStringLiteral("Close"));
    // Escape closes the window, as it closes every dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // The layout needs every control built above, so it comes last.
    layOut();
}

void TfrmHistory::layOut() {
    auto* top = new QHBoxLayout;
    top->addWidget(lblPeriodStartDay);
    top->addWidget(edtPeriodStartDay);
    top->addSpacing(16);
    top->addWidget(lblPeriodBudget);
    top->addWidget(edtPeriodBudget);
    top->addSpacing(16);
    top->addWidget(pbReading);
    // The status takes the spare width of the top row.
    top->addWidget(lblStatus, 1);
    QSplitter* charts = NamedSplitter(Qt::Horizontal, QStringLiteral("Charts"));
    charts->addWidget(chtPeriods);
    charts->addWidget(chtDays);
    QSplitter* split = NamedSplitter(Qt::Vertical, QStringLiteral("Periods and charts"));
    split->addWidget(LVPeriods);
    split->addWidget(charts);
    // The first sizes give the table 220 pixels and the charts 360.
    split->setSizes({220, 360});
    lblEmpty = new QLabel(QStringLiteral("No calls are in the session log yet. Each call shows "
                                         "here in its billing period once it has ended."));
    lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
    lblEmpty->setAlignment(Qt::AlignCenter);
    lblEmpty->setWordWrap(true);
    // showReading depends on this order: the splitter is page 0 and the empty-log label page 1.
    panes_ = new QStackedWidget;
    panes_->addWidget(split);
    panes_->addWidget(lblEmpty);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbAllPeriods);
    buttons->addWidget(btnExportCsv);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    // Made with the window as its parent, this becomes the window's layout, and the widgets added
    // through it are placed in the window.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblBudget);
    layout->addWidget(panes_, 1);
    layout->addLayout(buttons);
    resize(820, 720);
    QWidget* previous = nullptr;
    // The tab chain follows this list, so Tab skips the labels and the status.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{edtPeriodStartDay, edtPeriodBudget, LVPeriods, chtPeriods,
                                         chtDays, cbAllPeriods, btnExportCsv, btnClose}) {
        if (previous != nullptr)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace dvx
