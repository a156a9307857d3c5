// The History window over a hive of the test's own, with a clock that stands still and scripted
// dialogs.
#include "../background_work/progress_window_probe.h"
#include "store/history/history_export.h"
#include "store/settings/period_start_day.h"
#include "support/fake_clock.h"
#include "support/fake_dialogs.h"
#include "support/store_hive.h"
#include "ui/history/frm_history.h"

#include <QAccessible>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>

namespace dvx {
namespace {

using test::CancelBy;
using test::ProductSeed;
using test::ProgressWindowProbe;
using test::StoreHive;

QString Record(int name, const QString& start, int seconds, const QString& charges,
               const QString& description = {}) {
    return test::SessionSeed(QString::number(name), {{"CallTime", seconds},
                                                     {"SessionStart", start},
                                                     {"SessionStop", start},
                                                     {"CallCharges", charges},
                                                     {"Description", description}});
}

class HistoryWindowTest : public ::testing::Test {
protected:
    HistoryWindowTest() { clock_.setLocal(QDateTime(QDate(2026, 3, 16), QTime(0, 0))); }

    // Opens the window and waits until it shows what it read.
    void open(const RegionalSettings& regional = RegionalSettings::british()) {
        window_ = std::make_unique<TfrmHistory>(HistoryServices{
            store_.hive().file(), clock_, dialogs_, regional,
            [this, regional](int day) {
                store_.settingsStore.product(regional).writeInteger(kPeriodStartDayValue, day);
            },
            [this](std::optional<Currency> budget) { keptBudgets_.append(budget); }});
        waitUntilShown();
    }
    void waitUntilShown() {
        QSignalSpy shown(window_.get(), &TfrmHistory::historyShown);
        ASSERT_TRUE(shown.wait(10000));
    }
    // The table's rows as "period|calls|time|cost|estimate".
    QStringList rows() const {
        QStringList rows;
        const QTableWidget& table = *window_->LVPeriods;
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column)
                cells.append(table.item(row, column)->text());
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    }
    QString fileText(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    StoreHive store_;
    QList<std::optional<Currency>> keptBudgets_;
    FakeClock clock_;
    FakeDialogs dialogs_;
    std::unique_ptr<TfrmHistory> window_;
};

const QString kThreeMonths = Record(0, "14/01/2026 23:59:59", 300, "£0.50") +
                             Record(1, "15/01/2026 08:00:00", 600, "£1.25", "first, \"day\"") +
                             Record(2, "01/03/2026 18:30:00", 725, "£2.00") +
                             Record(3, "15/03/2026", 60, "£0.10");

TEST_F(HistoryWindowTest, ListsThePeriodsNewestFirstInTheUsersLocale) {
    store_.seed(kThreeMonths + ProductSeed(QStringLiteral("\"PeriodStartDay\"=dword:0000000f\n")));
    open();
    EXPECT_EQ(window_->edtPeriodStartDay->value(), 15);
    // 15 March to 15 April: one of 31 days gone at 16 March, 00:00. The pace alone says £3.10;
    // the £0.10 held and the past periods' average of £1.25 for the 30 days left say £1.3097.
    // Weighted 1 to 30: (3.10 + 30 x 1.3097) / 31 = £1.37.
    EXPECT_EQ(rows(), (QStringList{"15/03/2026 - 14/04/2026|1|1min, 00sec|£0.10|£1.37",
                                   "15/02/2026 - 14/03/2026|1|12min, 05sec|£2.00|",
                                   "15/01/2026 - 14/02/2026|1|10min, 00sec|£1.25|",
                                   "15/12/2025 - 14/01/2026|1|5min, 00sec|£0.50|"}));
    EXPECT_EQ(window_->lblStatus->text(), QStringLiteral("4 sessions"));
    EXPECT_EQ(window_->LVPeriods->currentRow(), 0);
    EXPECT_TRUE(window_->btnExportCsv->isEnabled());
}

TEST_F(HistoryWindowTest, ReadsTheLogOffTheWindowsThread) {
    store_.seed(kThreeMonths);
    window_ = std::make_unique<TfrmHistory>(HistoryServices{
        store_.hive().file(), clock_, dialogs_, RegionalSettings::british(), [](int) {}, {}});
    // The window is there before anything is read, and says so, to a screen reader too: a busy
    // bar named for the reading, and the status.
    EXPECT_TRUE(window_->reading());
    EXPECT_EQ(window_->LVPeriods->rowCount(), 0);
    EXPECT_EQ(window_->lblStatus->text(), QStringLiteral("Reading the session log..."));
    EXPECT_FALSE(window_->btnExportCsv->isEnabled());
    EXPECT_TRUE(window_->pbReading->isVisibleTo(window_.get()));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window_->pbReading);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Reading the session log"));
    EXPECT_EQ(window_->lblStatus->accessibleDescription(),
              QStringLiteral("Reading the session log..."));
    waitUntilShown();
    EXPECT_FALSE(window_->pbReading->isVisibleTo(window_.get()));
    EXPECT_FALSE(window_->reading());
    EXPECT_EQ(window_->LVPeriods->rowCount(), 3);
}

TEST_F(HistoryWindowTest, AnotherStartDayRegroupsThePeriodsAndIsKept) {
    store_.seed(kThreeMonths);
    open();
    EXPECT_EQ(window_->edtPeriodStartDay->value(), 1);
    EXPECT_EQ(rows().size(), 3);
    window_->edtPeriodStartDay->setValue(15);
    EXPECT_EQ(rows().size(), 4);
    EXPECT_EQ(ReadPeriodStartDay(store_.hive()), 15);
    window_->edtPeriodStartDay->setValue(28);
    // 16 of the period's 28 days are gone: the pace says £3.675; the £2.10 held and the past
    // periods' average (£1.75 and nothing) of £0.875 for the 12 days left say £2.475. Weighted 16
    // to 12: (58.80 + 29.70) / 28 = £3.16.
    EXPECT_EQ(rows().first(), QStringLiteral("28/02/2026 - 27/03/2026|2|13min, 05sec|£2.10|£3.16"));
    EXPECT_EQ(ReadPeriodStartDay(store_.hive()), 28);
}

TEST_F(HistoryWindowTest, ExportsTheChosenPeriodsSessionsOrAllAsCsv) {
    store_.seed(kThreeMonths);
    open();
    const QString file = store_.folder() + QStringLiteral("/period.csv");
    window_->LVPeriods->selectRow(2); // January
    dialogs_.expect(BoxKind::saveFile, file);
    window_->btnExportCsv->click();
    EXPECT_EQ(
        fileText(file),
        QStringLiteral("start,stop,seconds,cost,connection,description\r\n"
                       "2026-01-14T23:59:59+00:00,2026-01-14T23:59:59+00:00,300,0.50,,\r\n"
                       "2026-01-15T08:00:00+00:00,2026-01-15T08:00:00+00:00,600,1.25,,\"first, "
                       "\"\"day\"\"\"\r\n"));
    ASSERT_EQ(dialogs_.shown().size(), 1);
    EXPECT_TRUE(
        dialogs_.shown()[0].detail.endsWith(QStringLiteral("dorvantix-sessions-2026-01-01.csv")))
        << dialogs_.shown()[0].detail.toStdString();

    const QString all = store_.folder() + QStringLiteral("/all.csv");
    window_->cbAllPeriods->setChecked(true);
    dialogs_.expect(BoxKind::saveFile, all);
    window_->btnExportCsv->click();
    EXPECT_EQ(fileText(all).count(QStringLiteral("\r\n")), 5);

    // A file that cannot be written is named in an error box; cancelling writes nothing.
    dialogs_.expect(BoxKind::saveFile, store_.folder() + QStringLiteral("/no/such/folder.csv"));
    dialogs_.expect(BoxKind::error);
    window_->btnExportCsv->click();
    EXPECT_TRUE(dialogs_.texts().last().startsWith(QStringLiteral("Cannot save ")));
    dialogs_.expect(BoxKind::saveFile);
    window_->btnExportCsv->click();
    EXPECT_EQ(dialogs_.pending(), 0);
}

// The export runs in the background behind its progress window; a cancel, however it is given,
// leaves the chosen name as it was and no file of its own beside it.
TEST_F(HistoryWindowTest, ACancelledExportLeavesTheChosenNameAsItWas) {
    store_.seed(kThreeMonths);
    open();
    window_->cbAllPeriods->setChecked(true);
    const QString file = store_.folder() + QStringLiteral("/all.csv");
    const QByteArray earlier = "start,stop\r\nlast week's export\r\n";
    const auto exportFiles = [this] {
        return QDir(store_.folder())
            .entryList({QStringLiteral("*.csv*"), QStringLiteral(".*.csv*")},
                       QDir::Files | QDir::Hidden);
    };
    for (const bool earlierFile : {false, true}) {
        for (const CancelBy by : {CancelBy::button, CancelBy::escape, CancelBy::closing}) {
            SCOPED_TRACE(std::string(test::CancelName(by)) +
                         (earlierFile ? ", over an earlier file" : ", no earlier file"));
            QFile::remove(file);
            if (earlierFile) {
                QFile old(file);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write(earlier);
            }
            dialogs_.clear();
            ProgressWindowProbe probe([by](WorkProgressWindow& progress) {
                EXPECT_EQ(progress.pbProgress->accessibleName(),
                          QStringLiteral("Exporting the sessions..."));
                test::Cancel(progress, by);
            });
            dialogs_.expect(BoxKind::saveFile, file);
            window_->btnExportCsv->click();
            EXPECT_EQ(probe.shown(), 1);
            if (earlierFile) {
                QFile kept(file);
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), earlier);
                EXPECT_EQ(exportFiles(), QStringList{QStringLiteral("all.csv")});
            } else {
                EXPECT_TRUE(exportFiles().isEmpty()) << exportFiles().join(", ").toStdString();
            }
            // A cancel is no error.
            EXPECT_EQ(dialogs_.shown().size(), 1);
        }
    }
}

// Closing History while it exports cancels the export at once, and History closes once the
// export has stopped.
TEST_F(HistoryWindowTest, ClosingHistoryCancelsTheExport) {
    store_.seed(kThreeMonths);
    open();
    window_->show();
    window_->cbAllPeriods->setChecked(true);
    const QString file = store_.folder() + QStringLiteral("/all.csv");
    ProgressWindowProbe probe([this](WorkProgressWindow&) { window_->close(); });
    dialogs_.expect(BoxKind::saveFile, file);
    window_->btnExportCsv->click();
    EXPECT_EQ(probe.shown(), 1);
    EXPECT_FALSE(QFile::exists(file));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(dialogs_.shown().size(), 1);
}

// Long logs are written a step at a time: every session is there once, in the order of their
// starts, across the steps' seams.
TEST_F(HistoryWindowTest, AnExportOfManySessionsWritesEachOnceInOrder) {
    constexpr int kSessions = 2345;
    QString seed;
    QString expected = QStringLiteral("start,stop,seconds,cost,connection,description\r\n");
    // Half a minute apart within one day, stored newest first, so that the export has to put
    // them in order.
    const auto clockText = [](int index) {
        const int second = index * 30;
        return QStringLiteral("%1:%2:%3")
            .arg(second / 3600, 2, 10, QLatin1Char('0'))
            .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(second % 60, 2, 10, QLatin1Char('0'));
    };
    for (int n = 0; n < kSessions; ++n)
        seed += Record(n, QStringLiteral("02/02/2026 ") + clockText(kSessions - 1 - n), 60 + n,
                       QStringLiteral("£0.%1").arg(n % 100, 2, 10, QLatin1Char('0')));
    for (int index = 0; index < kSessions; ++index) {
        const int n = kSessions - 1 - index;
        expected += QStringLiteral("2026-02-02T%1+00:00,2026-02-02T%1+00:00,%2,0.%3,,\r\n")
                        .arg(clockText(index))
                        .arg(60 + n)
                        .arg(n % 100, 2, 10, QLatin1Char('0'));
    }
    store_.seed(seed);
    open();
    window_->cbAllPeriods->setChecked(true);
    const QString file = store_.folder() + QStringLiteral("/many.csv");
    dialogs_.expect(BoxKind::saveFile, file);
    window_->btnExportCsv->click();
    const QStringList lines = fileText(file).split(QStringLiteral("\r\n"));
    const QStringList expectedLines = expected.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), expectedLines.size());
    for (qsizetype at = 0; at < lines.size(); ++at)
        ASSERT_EQ(lines[at].toStdString(), expectedLines[at].toStdString()) << "line " << at;
    EXPECT_EQ(dialogs_.pending(), 0);
}

// The start day is written in plain digits, as the time pickers write theirs, also where the
// locale has digits of its own.
TEST_F(HistoryWindowTest, TheStartDayIsWrittenInPlainDigitsInEveryLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("my_MM")));
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    store_.seed(ProductSeed(QStringLiteral("\"PeriodStartDay\"=dword:0000000f\n")));
    open();
    EXPECT_EQ(window_->edtPeriodStartDay->text(), "15");
}

// The dialog opens in the documents folder, or in the home folder when there is none: never in
// the folder the program happened to be started from.
TEST_F(HistoryWindowTest, ExportOpensInTheDocumentsFolderOrElseTheHomeFolder) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", home);
        config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    });
    const QString user = store_.folder() + QStringLiteral("/user");
    ASSERT_TRUE(QDir().mkpath(user));
    qputenv("HOME", QFile::encodeName(user));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user + QStringLiteral("/.config")));
    store_.seed(kThreeMonths);
    open();
    window_->cbAllPeriods->setChecked(true);
    dialogs_.expect(BoxKind::saveFile);
    window_->btnExportCsv->click();
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("/Documents")));
    dialogs_.expect(BoxKind::saveFile);
    window_->btnExportCsv->click();
    ASSERT_EQ(dialogs_.shown().size(), 2);
    EXPECT_EQ(dialogs_.shown()[0].detail, user + QStringLiteral("/dorvantix-sessions.csv"));
    EXPECT_EQ(dialogs_.shown()[1].detail,
              user + QStringLiteral("/Documents/dorvantix-sessions.csv"));
}

TEST_F(HistoryWindowTest, SaysHowManyRecordsItLeftOut) {
    store_.seed(kThreeMonths + Record(4, "31/02/2026 10:00:00", 60, "£1.00"));
    open();
    EXPECT_EQ(window_->lblStatus->text(),
              QStringLiteral("4 sessions; 1 record could not be read and is left out"));
    EXPECT_EQ(rows().size(), 3);
}

// An empty log says why the window is empty, in place of the empty table and charts.
TEST_F(HistoryWindowTest, AnEmptyLogShowsNoPeriodsAndNothingToExport) {
    open();
    window_->show();
    EXPECT_EQ(window_->LVPeriods->rowCount(), 0);
    EXPECT_EQ(window_->lblStatus->text(), QStringLiteral("No sessions"));
    EXPECT_FALSE(window_->btnExportCsv->isEnabled());
    EXPECT_TRUE(window_->lblEmpty->isVisible());
    EXPECT_TRUE(window_->lblEmpty->text().startsWith(
        QStringLiteral("No calls are in the session log yet.")));
    EXPECT_FALSE(window_->LVPeriods->isVisible());
}

// What a screen reader says: the status line, and each chart's costliest bar and the running
// period's estimate. March holds £2.10 after 15 of its 31 days: the pace says £4.34; the £2.10
// and the past periods' average (£1.75 and nothing: £0.875) for the 16 days left say £2.5516.
// Weighted 15 to 16: (65.10 + 40.83) / 31 = £3.42. One session is "1 session".
TEST_F(HistoryWindowTest, AScreenReaderHearsTheStatusAndWhatTheChartsShow) {
    store_.seed(kThreeMonths);
    open();
    const auto spoken = [](QWidget* widget, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(widget)->text(text);
    };
    EXPECT_EQ(spoken(window_->lblStatus, QAccessible::Description), "4 sessions");
    EXPECT_EQ(spoken(window_->chtPeriods, QAccessible::Name), "Cost per period");
    EXPECT_EQ(spoken(window_->chtPeriods, QAccessible::Description),
              "Costliest period: 01/03/2026 - 31/03/2026, £2.10. The running period, "
              "01/03/2026 - 31/03/2026, is heading for £3.42.");
    window_->LVPeriods->selectRow(2); // January
    EXPECT_EQ(spoken(window_->chtDays, QAccessible::Name), "Cost per day, 01/01/2026 - 31/01/2026");
    EXPECT_EQ(spoken(window_->chtDays, QAccessible::Description),
              "Costliest day: 15/01/2026, £1.25.");

    store_.seed(Record(4, "02/02/2026 10:00:00", 60, "£1.00"));
    window_->Reload();
    waitUntilShown();
    EXPECT_EQ(window_->lblStatus->text(), "5 sessions");
}

QStringList AxisLabels(QChartView* view, Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = view->chart()->axes(orientation);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    return axis == nullptr ? QStringList() : axis->categoriesLabels();
}

// The money axis speaks the locale's money, grouped, with its decimal comma (marks at round
// steps: 1,500 in three steps of 500); the periods are named level and whole, as many as fit,
// the latest always.
TEST_F(HistoryWindowTest, TheChartsAxesReadAsTheLocaleWritesAndFit) {
    RegionalSettings german = RegionalSettings::british();
    german.currencySymbol = QStringLiteral("€");
    german.symbolPrecedes = false;
    german.symbolSeparatedBySpace = true;
    german.decimalSeparator = QStringLiteral(",");
    german.thousandSeparator = QStringLiteral(".");
    german.shortDateFormat = QStringLiteral("%d.%m.%Y");
    QString seed;
    for (int month = 0; month < 30; ++month) {
        const QDate day = QDate(2023, 9, 10).addMonths(month);
        seed += Record(month, day.toString(QStringLiteral("dd.MM.yyyy")) + " 10:00:00", 60,
                       month == 20 ? QStringLiteral("1.500,00 €") : QStringLiteral("1,00 €"));
    }
    store_.seed(seed);
    open(german);
    EXPECT_EQ(AxisLabels(window_->chtPeriods, Qt::Vertical),
              (QStringList{"0,00 €", "500,00 €", "1.000,00 €", "1.500,00 €"}));
    const QStringList named = AxisLabels(window_->chtPeriods, Qt::Horizontal);
    ASSERT_FALSE(named.isEmpty());
    EXPECT_LT(named.size(), 24);
    EXPECT_EQ(named.last(), "Mar 2026");
    const QFontMetrics metrics(window_->font());
    for (const QString& name : named)
        EXPECT_LT(metrics.horizontalAdvance(name) * named.size(), window_->chtPeriods->width())
            << name.toStdString();
}

// The keyboard path: Tab stops once on each control, the table and each chart included, and
// goes round; Escape closes the window from wherever the focus is.
TEST_F(HistoryWindowTest, TabGoesRoundTheControlsOnceAndEscapeCloses) {
    store_.seed(kThreeMonths);
    open();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->edtPeriodStartDay->setFocus();
    const auto focusedName = [] {
        for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
             widget = widget->parentWidget()) {
            if (!widget->accessibleName().isEmpty())
                return widget->accessibleName();
        }
        return QStringLiteral("(none)");
    };
    QStringList stops;
    for (int stop = 0; stop < 9; ++stop) {
        stops.append(focusedName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(stops,
              (QStringList{"Periods start on day", "Budget per period", "Periods",
                           "Cost per period", "Cost per day, 01/03/2026 - 31/03/2026",
                           "All periods", "Export CSV...", "Close", "Periods start on day"}));
    window_->LVPeriods->setFocus();
    QTest::keyClick(window_->LVPeriods, Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(HistoryWindowTest, GivesThePeriodsThatDorvantixLogGives) {
    // The tool reads the hive in the tests' C.UTF-8 locale; the window is given the same.
    std::setlocale(LC_ALL, "C.UTF-8");
    const RegionalSettings regional = RegionalSettings::fromProcessLocale();
    store_.seed(Record(0, "01/14/2026 23:59:59", 300, "0.50") +
                Record(1, "01/15/2026 08:00:00", 600, "1.25") +
                Record(2, "03/01/2026 18:30:00", 725, "2.00") +
                ProductSeed(QStringLiteral("\"PeriodStartDay\"=dword:00000007\n")));
    open(regional);
    QProcess tool;
    tool.start(QStringLiteral(LOG_TOOL),
               {QStringLiteral("--hive"), store_.hive().file(), QStringLiteral("periods"),
                QStringLiteral("--format"), QStringLiteral("csv")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // The estimates depend on the moment each was made: the rest must be the same.
    const auto withoutEstimates = [](const QString& csv) {
        QStringList lines = csv.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.section(QLatin1Char(','), 0, 4);
        return lines;
    };
    const QStringList fromTool = withoutEstimates(QString::fromUtf8(tool.readAllStandardOutput()));
    const QStringList fromWindow =
        withoutEstimates(PeriodsText(window_->periods(), ExportFormat::csv, regional));
    ASSERT_GE(fromWindow.size(), 4);
    EXPECT_EQ(fromWindow[1], QStringLiteral("2026-01-07,2026-02-07,2,900,1.75"));
    // The window's clock stands in March; the tool's runs on to today.
    EXPECT_EQ(fromTool.mid(0, fromWindow.size()), fromWindow);
}

// On 16 March the running period (1 to 31 March) holds £2.10 of a £2.00 budget: spent. The cost
// chart draws the budget and says it; a budget typed is kept, and one that is no amount refused.
TEST_F(HistoryWindowTest, ShowsTheRunningPeriodAgainstItsBudgetAndKeepsANewOne) {
    store_.seed(kThreeMonths + ProductSeed(QStringLiteral("\"PeriodBudget\"=\"£2.00\"\n")));
    open();
    EXPECT_EQ(window_->edtPeriodBudget->text(), QStringLiteral("£2.00"));
    EXPECT_EQ(window_->lblBudget->text(),
              QStringLiteral("This period's calls have cost £2.10: your budget of £2.00 is spent"));
    EXPECT_TRUE(window_->chtPeriods->accessibleDescription().contains(
        QStringLiteral("The budget per period is £2.00.")));

    window_->edtPeriodBudget->setText(QStringLiteral("£2.x"));
    window_->edtPeriodBudgetChange();
    EXPECT_TRUE(window_->lblStatus->text().startsWith(QStringLiteral("'£2.x' is not an amount")));
    EXPECT_TRUE(keptBudgets_.isEmpty());

    window_->edtPeriodBudget->setText(QStringLiteral("£50"));
    window_->edtPeriodBudgetChange();
    ASSERT_EQ(keptBudgets_.size(), 1);
    EXPECT_EQ(keptBudgets_.first(), Currency::fromUnits(50));
    EXPECT_EQ(window_->edtPeriodBudget->text(), QStringLiteral("£50.00"));
    EXPECT_TRUE(
        window_->lblBudget->text().startsWith(QStringLiteral("Within your budget of £50.00")))
        << window_->lblBudget->text().toStdString();

    window_->edtPeriodBudget->clear();
    window_->edtPeriodBudgetChange();
    ASSERT_EQ(keptBudgets_.size(), 2);
    EXPECT_EQ(keptBudgets_.last(), std::nullopt);
    EXPECT_EQ(window_->lblBudget->text(), QStringLiteral("No budget is set for the periods."));
}

} // namespace
} // namespace dvx
