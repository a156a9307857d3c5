// The window's controls: names, texts, hints, places, what a screen reader speaks, focus order.
#include "support/main_window_test.h"

#include "ui/controls/time_of_day_picker.h"
#include "ui/icons/pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace dvx {
namespace {

// How much wider than at first the session list's columns, and so the window, are: the Cost
// column takes 99,999.99 whole.
int listGrowth(const TfrmMain& window) {
    // Starts at minus the first widths of the four columns (120 + 130 + 130 + 50 = 430) and adds
    // their widths now. Widths of 120, 130, 130 and 50 give 0; a Cost column grown to 70 gives 20.
    int growth = -(120 + 130 + 130 + 50);
    for (int column = 0; column < 4; ++column)
        growth += window.LVSessions->columnWidth(column);
    return growth;
}

// In the British forms every text fits the first layout: the Duration column gives the room
// the dates and amounts need, and the window keeps its 528 pixels.
TEST_F(ConfiguredWindowTest, TheWindowHasAFixedSizeAndNoCaptionButtons) {
    // With listGrowth 0 the central widget keeps its first 528 by 376 size.
    EXPECT_EQ(window.centralWidget()->size(), QSize(528, 376));
    EXPECT_EQ(listGrowth(window), 0);
    // Equal minimum and maximum sizes leave the user no way to resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
}

// The three log buttons sit at x 453 right of the list, shifted by however much the list's columns
// grew. They are stacked 52 pixels apart, the height every button has here.
TEST_F(ConfiguredWindowTest, TheCommandButtonsCarryTheirCaptionsHintsAndPictures) {
    const struct {
        QToolButton* button;
        const char* caption;
        const char* hint;
        QPoint place;
    } buttons[] = {
        {window.BtnResetTotals, "Reset", "Resets current log", {4, 0}},
        {window.btnSetChanges,
         "Set Changes",
         "Sets any changes made to the settings below",
         {72, 0}},
        {window.btnMonitor, "Monitor!", "Activate monitor mode", {140, 0}},
        {window.btnManualStart, "Manual Start", "Manually start costing a call", {208, 0}},
        {window.btnManualStop, "Manual Stop", "Manually stop costing a call", {276, 0}},
        {window.btnSaveLog, "Save Log", "Open the Sessions log", {453 + listGrowth(window), 0}},
        {window.btnLoadLog, "Load Log", "Open the Sessions log", {453 + listGrowth(window), 52}},
        {window.btnPrintLog, "Print Log", "Open the Sessions log", {453 + listGrowth(window), 104}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(b.button->text(), b.caption);
        // The screen reader speaks the caption itself.
        EXPECT_EQ(b.button->accessibleName(), b.caption);
        EXPECT_EQ(b.button->toolTip(), b.hint);
        EXPECT_EQ(b.button->geometry(), QRect(b.place, QSize(67, 52)));
        EXPECT_EQ(b.button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_TRUE(b.button->autoRaise());
        EXPECT_FALSE(b.button->icon().isNull());
    }
}

// Every button, line edit, time picker and tree view must have an accessible name, apart from the
// parts Qt builds inside its own widgets.
TEST_F(ConfiguredWindowTest, EveryControlHasANameAScreenReaderCanSpeak) {
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* control : controls) {
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<TimeOfDayPicker*>(control) || qobject_cast<QTreeView*>(control)) {
            // A time picker is a spin box, and its line edit is spoken through the picker.
            if (control->parent() && qobject_cast<QAbstractSpinBox*>(control->parent()))
                continue; // the editor inside a time picker
            if (control->objectName().startsWith(QLatin1String("qt_")))
                continue; // the parts Qt builds into its own widgets
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
            ++checked;
        }
    }
    // At least 27 controls must have been checked, so the loop cannot pass by finding almost none.
    EXPECT_GE(checked, 27);
    // Spoken names differ from object names, e.g. edtWeekendPerSecond is spoken "Weekend Rate Per
    // Minute".
    const struct {
        QWidget* control;
        const char* spoken;
    } names[] = {
        {window.edtCurrentChargeRate, "Current Charge Rate"},
        {window.edtSessionCallTime, "Call Time This Session"},
        {window.edtSessionCost, "Call Charge This Session"},
        {window.LVSessions, "Sessions"},
        {window.edtTotalCallTime, "Total Call Time"},
        {window.edtTotalCost, "Total Call Charges"},
        {window.edtSessionTimeAlarm, "Session Time Alarm"},
        {window.edtTotalCostAlarm, "Total Cost Alarm"},
        {window.edtWeekendPerSecond, "Weekend Rate Per Minute"},
        {window.DTPWeekendStart, "Weekend Start"},
        {window.edtDefaultEntryDescription, "Default Entry Description"},
        {window.cbAutoStart, "Run Dorvantix at system startup"},
    };
    for (const auto& n : names)
        EXPECT_EQ(n.control->accessibleName(), n.spoken);
}

TEST_F(MainWindowTest, ThePagesComeInTheirOrderWithLogsSelected) {
    ASSERT_EQ(window.PageControl1->count(), 3);
    EXPECT_EQ(window.PageControl1->tabText(0), "Logs");
    EXPECT_EQ(window.PageControl1->tabText(1), "Alarms");
    EXPECT_EQ(window.PageControl1->tabText(2), "Setup");
    EXPECT_EQ(window.PageControl1->currentIndex(), 0);
    // The Logs page is the widget named tabStatistics.
    EXPECT_EQ(window.PageControl1->widget(0), window.tabStatistics);
    EXPECT_EQ(window.lblLastResetDate->text(), "(Totals Since)");
}

// The Duration column gives up room it does not need (its texts whole is the locale tests'
// check); the others are at least as wide as at first.
TEST_F(ConfiguredWindowTest, TheSessionListHasItsFourColumns) {
    const QStringList headers = {"Date", "Description", "Duration", "Cost"};
    // Least widths per column; Duration has none, since it may shrink below its first 130.
    const int widths[] = {120, 130, 0, 50};
    const QAbstractItemModel* model = window.LVSessions->model();
    ASSERT_EQ(model->columnCount(), 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal), headers[column]);
        EXPECT_GE(window.LVSessions->columnWidth(column), widths[column]);
    }
    // Duration may give up room but never grows past its first 130.
    EXPECT_LE(window.LVSessions->columnWidth(2), 130);
    EXPECT_FALSE(window.LVSessions->rootIsDecorated());
    EXPECT_EQ(window.LVSessions->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(window.LVSessions->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Follows the focus chain from `first` and returns the controls of `among` in the order met.
QList<QWidget*> focusOrder(QWidget* first, const QList<QWidget*>& among) {
    // Collects each listed control the first time it is met and stops once all are found. The
    // chain is circular, so the 200-step cap ends the walk when a control is never met; the
    // shorter list then fails the comparison.
    QList<QWidget*> order;
    QWidget* widget = first;
    for (int step = 0; step < 200 && order.size() < among.size(); ++step) {
        if (among.contains(widget) && !order.contains(widget))
            order.append(widget);
        widget = widget->nextInFocusChain();
    }
    return order;
}

TEST_F(ConfiguredWindowTest, TheAlarmsPageIsTraversedFromTheBottomBoxUp) {
    const QList<QWidget*> expected = {window.edtTotalCostAlarm, window.edtTotalTimeAlarm,
                                      window.edtSessionCostAlarm, window.edtSessionTimeAlarm};
    // Starting at the bottom box, Tab reaches the boxes upward: total cost, total time, session
    // cost, session time.
    EXPECT_EQ(focusOrder(window.edtTotalCostAlarm, expected), expected);
}

TEST_F(ConfiguredWindowTest, TheSetupPageIsTraversedPickersFirst) {
    const QList<QWidget*> expected = {
        window.DTPOffPeakStart,       window.DTPOffPeakEnd,
        window.DTPWeekendStart,       window.DTPWeekendEnd,
        window.edtOffPeakPerSecond,   window.edtPeakPerSecond,
        window.edtWeekendPerSecond,   window.edtMinimumCallCharge,
        window.cbAutoStart,           window.edtDefaultEntryDescription,
        window.cbPromptForDescription};
    // The four pickers come first, then the rate boxes, then the start-up and description
    // controls.
    EXPECT_EQ(focusOrder(window.DTPOffPeakStart, expected), expected);
}

TEST_F(ConfiguredWindowTest, TheBoxesShowTheirHints) {
    EXPECT_EQ(window.edtCurrentChargeRate->toolTip(), "The current billing rate per minute");
    EXPECT_EQ(window.edtSessionTimeAlarm->toolTip(),
              "The duration in minutes for each session before the an alarm sounds");
    EXPECT_EQ(window.edtMinimumCallCharge->toolTip(),
              "Minimum cost per call regardless of duration");
    EXPECT_EQ(window.DTPOffPeakEnd->toolTip(), "Time of day when peak billing starts");
    EXPECT_TRUE(window.edtCurrentChargeRate->isReadOnly());
    EXPECT_TRUE(window.edtTotalCost->isReadOnly());
    // The picker shows its time in the test's British form with seconds.
    EXPECT_EQ(window.DTPOffPeakStart->text(), "18:00:00");
}

// Separators are written as "-" so a menu's layout can be compared as one list.
QStringList captions(const QMenu* menu) {
    QStringList texts;
    for (const QAction* item : menu->actions())
        texts.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

TEST_F(ConfiguredWindowTest, TheMenusHoldTheirItemsInOrder) {
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(captions(bar[0]->menu()),
              QStringList({"Floating Display", "-", "&History...", "&Exit"}));
    EXPECT_EQ(bar[1]->text(), "&Help");
    EXPECT_EQ(captions(bar[1]->menu()), QStringList({"&About..."}));
    EXPECT_EQ(captions(window.PopupMenu),
              QStringList({"&Monitor", "Floating Display", "-", "Show Main Window", "-", "&Exit"}));
    EXPECT_TRUE(window.mnuMonitor->isCheckable());
    EXPECT_TRUE(window.mnuFloatingDisplay->isCheckable());
    // The tray menu has no default action, so no item is marked as the one a click on the tray
    // runs.
    EXPECT_EQ(window.PopupMenu->defaultAction(), nullptr);
}

// The File menu and the tray menu share the same QAction objects, so checking Floating Display in
// one shows in the other.
TEST_F(ConfiguredWindowTest, ACommandOfBothMenusIsOneActionInBoth) {
    const QList<QAction*> file = window.menuBar()->actions().constFirst()->menu()->actions();
    const QList<QAction*> tray = window.PopupMenu->actions();
    for (QAction* item : {window.mnuFloatingDisplay, window.Exit1}) {
        EXPECT_TRUE(file.contains(item)) << item->text().toStdString();
        EXPECT_TRUE(tray.contains(item)) << item->text().toStdString();
    }
    // The pop-up name is another pointer to the same action.
    EXPECT_EQ(window.mnuFloatingDisplayPopUp, window.mnuFloatingDisplay);
    EXPECT_EQ(window.mnuExit, window.Exit1);
}

// Every button picture is 32 by 32.
TEST(Pictures, AreSquarePicturesOf32PixelsWithSomethingDrawn) {
    for (const QPixmap& picture :
         {ResetPicture(), SetChangesPicture(), MonitorPicture(), ManualStartPicture(),
          ManualStopPicture(), SaveLogPicture(), LoadLogPicture(), PrintLogPicture()}) {
        ASSERT_EQ(picture.size(), QSize(32, 32));
        const QImage image = picture.toImage();
        // Counts pixels with any opacity. More than 150 of the 1024 means something is drawn;
        // fewer than all 1024 means it is not a filled square.
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 150);
        EXPECT_LT(drawn, 32 * 32);
    }
    EXPECT_FALSE(ProgramIcon().pixmap(16, 16).isNull());
    // The program icon carries seven sizes.
    EXPECT_EQ(ProgramIcon().availableSizes().size(), 7);
}

} // namespace
} // namespace dvx
