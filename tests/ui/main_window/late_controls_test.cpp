// The window builds its controls when it is first shown. Whatever happened before (the start-up,
// calls, settings that could not be read, calls the hive could not take yet), a window built then
// shows exactly what a window built at once shows when it is shown after the same events.
#include "support/window_program.h"

#include "ui/controls/time_of_day_picker.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace dvx {
namespace {

// The product values startUp seeds by default. The "totals that cannot be read" case appends one
// more TotalCallCharges line with an unreadable amount to this text.
const QString kConfigured = QString::fromLatin1(test::kTariffTimes) +
                            QStringLiteral("\"FirstRun\"=dword:00000001\n"
                                           "\"PeakPerSecond\"=dword:00000023\n"
                                           "\"MinCallCharge\"=dword:00000032\n"
                                           "\"TotalCallTime\"=dword:00000258\n"
                                           "\"TotalCallCharges\"=\"£1.20\"\n"
                                           "\"LastResetDate\"=\"01/03/2026 09:00:00\"\n"
                                           "\"AutoRun\"=dword:00000001\n"
                                           "\"DefaultDescription\"=\"Dial-up\"\n");

// The program with its call helpers; its controls are built at once, or left for later.
struct Program : WindowProgram {
    // Each Program is built with its controls either built at once or left until the window is
    // first shown; the loop below runs every case on one of each.
    explicit Program(Controls controls) : WindowProgram(controls) {
        // Sets the hive's busy wait to 20 ms. The case where another Hive on the same file holds a
        // transaction runs into this wait.
        hive.hive().setBusyWait(std::chrono::milliseconds(20));
    }

    // Moves the test clock first, so the duration timer handler sees the elapsed time as the real
    // timer would. It runs under runGuarded, like the program's own timer.
    void tickAfter(std::int64_t seconds) {
        clock.advanceSeconds(seconds);
        window.runGuarded([this] { window.DurationTimerTimer(); });
    }

    // Dials, then ticks at once so the timer sees the connection at its start. It ticks again
    // `seconds` later, hangs up, and ticks one more second so the timer sees the hang-up and ends
    // the call; call(130) moves the clock on 131 s in all.
    void call(std::int64_t seconds) {
        connection.dialUp();
        tickAfter(0);
        tickAfter(seconds);
        connection.hangUp();
        tickAfter(1);
    }
};

// What every named control shows, one line each, and the list's rows.
std::string shown(const TfrmMain& window) {
    // Builds one line per named control: `name: value`. Labels also carry their visibility as 0 or
    // 1 after the text, so "lblUnsaved: 1 call not saved yet1" is a shown label.
    QStringList lines;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QString name = control->objectName() + QStringLiteral(": ");
        // The name is built first but only kept for named widgets. Qt's own unnamed parts would
        // differ between the two windows without telling anything.
        if (control->objectName().isEmpty())
            continue;
        if (const auto* box = qobject_cast<const TimeOfDayPicker*>(control))
            lines << name + box->time().toString();
        else if (const auto* box = qobject_cast<const QLineEdit*>(control))
            lines << name + box->text();
        else if (const auto* box = qobject_cast<const QCheckBox*>(control))
            lines << name + QString::number(box->isChecked());
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            lines << name + label->text() + QString::number(label->isVisibleTo(&window));
        else if (const auto* button = qobject_cast<const QToolButton*>(control))
            lines << name + QString::number(button->isEnabled());
        else if (const auto* bar = qobject_cast<const QStatusBar*>(control))
            lines << name + bar->currentMessage();
    }
    // Dereferenced only after show(); on the late window LVSessions is null until then.
    const QAbstractItemModel& list = *window.LVSessions->model();
    for (int row = 0; row < list.rowCount(); ++row)
        for (int column = 0; column < list.columnCount(); ++column)
            lines << QStringLiteral("row %1: %2")
                         .arg(row)
                         .arg(list.index(row, column).data().toString());
    // Sorting makes the text independent of the order findChildren returns the controls in.
    // Controls built late need not be met in the same order as controls built at once.
    lines.sort();
    return lines.join(QLatin1Char('\n')).toStdString();
}

// A named sequence of events run on both programs, and a line that must appear in what the window
// then shows.
struct Events {
    const char* name;
    std::function<void(Program&)> happen;
    const char* mustShow; // one line the window shows after them
};

// Seeds the product values before FormCreate, so start-up reads them; FormCreate runs under
// runGuarded like any handler.
void startUp(Program& program, const QString& productLines = kConfigured) {
    program.hive.seed(test::ProductSeed(productLines));
    program.window.runGuarded([&program] { program.window.FormCreate(); });
}

TEST(LateControlsTest, ControlsBuiltLateShowWhatControlsBuiltAtOnceShow) {
    const Events cases[] = {
        {"start-up", [](Program& p) { startUp(p); }, "SB: Monitoring For Call"},
        {"alarm limits",
         [](Program& p) {
             // Seeded before startUp so that FormCreate finds the alarm limits already in the
             // hive.
             p.hive.seed(test::AlarmsSeed(QStringLiteral("\"SessionTimeAlarm\"=dword:0000000f\n"
                                                         "\"TotalCostAlarm\"=\"£12.50\"\n")));
             startUp(p);
         },
         "edtTotalCostAlarm: £12.50"},
        {"a call running",
         [](Program& p) {
             startUp(p);
             p.connection.dialUp();
             p.tickAfter(0);
             // The call is still running when the window is shown: 75 s shows as "1min, 15sec".
             p.tickAfter(75);
         },
         "edtSessionCallTime: 1min, 15sec"},
        {"two calls ended",
         [](Program& p) {
             startUp(p);
             p.call(130);
             p.call(20);
         },
         "SB: Not Connected"},
        {"the list read ahead, then a call",
         [](Program& p) {
             startUp(p);
             p.call(40);
             // Fills the list while the late window still has no list control; the second call
             // must then still reach the list built later.
             p.window.FillSessionList();
             p.call(61);
         },
         "row 1: Dial-up"},
        {"totals that cannot be read",
         [](Program& p) {
             // Start-up is expected to raise an application error box for the unreadable amount.
             // Both programs expect it, and the dialog texts are compared at the end.
             p.dialogs.expect(BoxKind::applicationError);
             startUp(p, kConfigured + QStringLiteral("\"TotalCallCharges\"=\"£1..5\"\n"));
         },
         "edtPeakPerSecond: "},
        {"a call the hive could not take",
         [](Program& p) {
             startUp(p);
             Hive other(p.hive.hive().file());
             // A second Hive on the same file holds a transaction while the call ends, so its
             // record cannot be written yet. The window then shows lblUnsaved (visible, hence the
             // trailing 1).
             Hive::Transaction holding(other);
             ASSERT_TRUE(other.writeValue(QStringLiteral("Software\\Other"), QStringLiteral("x"),
                                          RegValue::ofDword(1)));
             p.call(30);
         },
         "lblUnsaved: 1 call not saved yet1"},
    };
    for (const Events& events : cases) {
        SCOPED_TRACE(events.name);
        // Fresh programs for each case, so no case inherits the hive, clock or dialogs of another.
        Program atOnce(Program::Controls::builtAtOnce);
        Program late(Program::Controls::builtWhenShown);
        events.happen(atOnce);
        events.happen(late);
        // The late window must not have built its controls before it is shown; otherwise the case
        // would compare two windows built at once.
        EXPECT_EQ(late.window.LVSessions, nullptr);
        atOnce.window.show();
        late.window.show();
        const std::string expected = shown(atOnce.window);
        EXPECT_EQ(shown(late.window), expected);
        // The `'\n'` makes mustShow end a line. Since the joined text has no newline after its
        // last line, the line looked for must not sort last.
        EXPECT_NE(expected.find(std::string(events.mustShow) + '\n'), std::string::npos)
            << expected;
        EXPECT_EQ(late.dialogs.texts(), atOnce.dialogs.texts());
    }
}

} // namespace
} // namespace dvx
