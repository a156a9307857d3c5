// The session monitor's handlers: the call monitor meters and records the calls, the window
// paces its tick and shows what it did in its boxes, the tray tip and the floating display.
#include "ui/main_window/frm_main.h"

#include "metering/money_text.h"
#include "platform/dialogs/dialogs.h"
#include "ui/alarm/alarm_window.h"
#include "ui/controls/timer_pause.h"
#include "ui/floating/frm_float.h"

#include <QAction>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>

namespace dvx {

// While a call is metered the timer is off while the tick shows what it did and on again
// afterwards, whatever happens, so the next tick comes a second after this one ends (the end of
// a call records it, which may ask the user). A tick that only looks for a call leaves a running
// timer as it is: an idle program does nothing more than that look once a second.
void TfrmMain::DurationTimerTimer() {
    const TickOutcome outcome = monitor_.tick(alarmWindowState());
    const bool pause = !outcome.ended.empty() || (meter_.monitoring() && meter_.charging());
    if (pause)
        DurationTimer->stop();
    else if (meter_.monitoring() && !DurationTimer->isActive())
        DurationTimer->start();
    const auto startAgain = qScopeGuard([this, pause] {
        if (pause)
            DurationTimer->start();
    });
    monitor_.settleTick();
    showTickOutcome(outcome);
    updateMonitorNotice();
    if (const std::optional<BudgetStanding> warning = monitor_.budgetWarning())
        tellBudget(*warning);
}

// The sessions that ended showed as the monitor recorded them; a session that started after
// them shows now.
void TfrmMain::showTickOutcome(const TickOutcome& outcome) {
    if (outcome.started && meter_.charging())
        showSessionStarted();
    if (outcome.updated && meter_.charging()) {
        showCall();
        showAlarm(outcome.alarm);
    }
}

// A session ended here records what it had: one that is already over is never recorded twice.
void TfrmMain::SetCharging(bool on) {
    const auto pause = PauseTimer(*DurationTimer);
    if (on && !meter_.charging()) {
        monitor_.startSession(SessionKind::automatic);
        showSessionStarted();
    } else if (!on) {
        monitor_.endSession();
    }
}

void TfrmMain::showSessionStarted() {
    showText(edtCurrentChargeRate, RateText(meter_.currentRate(), regional()));
    showStatus(QStringLiteral("Charging call..."));
}

void TfrmMain::showCall() {
    const QString cost = MoneyText(meter_.sessionCharge(), regional());
    for (CallDisplay* display : callDisplays())
        display->showCall(meter_.sessionSeconds(), cost);
}

void TfrmMain::showNotConnected() {
    for (CallDisplay* display : callDisplays())
        display->showNotConnected();
    monitorNotice_ = meter_.monitoring() ? MonitorNotice::notConnected : MonitorNotice::other;
}

std::vector<CallDisplay*> TfrmMain::callDisplays() {
    std::vector<CallDisplay*> displays{&callBoxes_, &trayTip_};
    if (frmFloat != nullptr)
        displays.push_back(frmFloat);
    return displays;
}

void TfrmMain::showAlarm(const std::optional<RaisedAlarm>& alarm) {
    if (alarm && services_.alarmWindow != nullptr) {
        services_.alarmWindow->ShowAlarm(alarm->message);
        notifyAlarm(alarm->message);
    }
}

// Before the alarm window is made (a tick inside a box of the start-up) no alarm is used up, so
// the alarm shows at the first tick after.
AlarmWindowState TfrmMain::alarmWindowState() const {
    const TfrmAlarm* window = services_.alarmWindow;
    if (window == nullptr)
        return AlarmWindowState::notMade;
    return window->isShowing() ? AlarmWindowState::showing : AlarmWindowState::hidden;
}

void TfrmMain::sessionEnded() {
    showNotConnected();
    withdrawAlarmNotification();
}

// The Monitor! button is usable again however a manual session ends.
void TfrmMain::sessionClosed(const FinishedSession& session) {
    if (session.isManual())
        writes_.write(btnMonitor, [](QToolButton& button) { button.setEnabled(true); });
}

void TfrmMain::SetMonitoring(bool on) {
    meter_.setMonitoring(on);
    mnuMonitor->setChecked(on);
    updateMonitorNotice();
}

void TfrmMain::btnManualStartClick() {
    if (meter_.charging()) {
        dialogs().error(
            QStringLiteral("You are currently charging a call.  Please stop this call first"));
        return;
    }
    writes_.write(btnMonitor, [](QToolButton& button) { button.setEnabled(false); });
    const auto pause = PauseTimer(*DurationTimer);
    monitor_.startSession(SessionKind::manual);
    showSessionStarted();
}

// While the question is open the tick goes on and may end the session itself; a Yes then finds
// no session and only enables the Monitor! button.
void TfrmMain::btnManualStopClick() {
    if (!meter_.charging())
        return;
    if (!dialogs().confirm(QStringLiteral("Stop charging current call?")))
        return;
    SetCharging(false);
    writes_.write(btnMonitor, [](QToolButton& button) { button.setEnabled(true); });
}

} // namespace dvx
