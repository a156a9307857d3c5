// The desktop's notifications of what the user must act on, beside the windows and boxes that
// say it: on a desktop where the alarm window or a box goes unseen (another workspace, a
// full-screen program), the notification centre still says it.
#include "ui/main_window/frm_main.h"

#include "platform/dialogs/dialogs.h"
#include "platform/notify/desktop_notifier.h"
#include "ui/alarm/alarm_window.h"

namespace dvx {

namespace {

const QString kProgram = QStringLiteral("Dorvantix");

const QString kAlarmKind = QStringLiteral("alarm");

} // namespace

// Choosing a notification opens the main window, as the tray menu's Show Main Window does. An
// alarm's notification goes when the alarm is dismissed.
void TfrmMain::connectNotifier() {
    if (services_.notifier == nullptr)
        return;
    if (services_.alarmWindow != nullptr) {
        connect(services_.alarmWindow, &TfrmAlarm::showingChanged, this, [this](bool showing) {
            if (!showing)
                withdrawAlarmNotification();
        });
    }
    services_.notifier->setOpenHandler([this] {
        runGuarded([this] {
            mnuShowStatisticsClick();
            raise();
            activateWindow();
        });
    });
}

void TfrmMain::notifyAlarm(const QString& message) {
    if (services_.notifier == nullptr)
        return;
    services_.notifier->notify({QStringLiteral("Dorvantix Alarm"), message,
                                DesktopNotification::Urgency::critical, kAlarmKind});
}

// The alarm is over for the desktop once the call ends, even while its window still blinks.
void TfrmMain::withdrawAlarmNotification() {
    if (services_.notifier != nullptr)
        services_.notifier->withdraw(kAlarmKind);
}

// Told while the tick runs, so in a box that stops nothing.
void TfrmMain::warnOfUnsavedCalls(const QString& text) {
    if (services_.notifier != nullptr) {
        services_.notifier->notify(
            {kProgram, text, DesktopNotification::Urgency::critical, QStringLiteral("unsaved")});
    }
    dialogs().notice(text);
}

void TfrmMain::notifyCallLogNews(const QString& text) {
    if (services_.notifier != nullptr) {
        services_.notifier->notify(
            {kProgram, text, DesktopNotification::Urgency::normal, QStringLiteral("unsaved")});
    }
}

void TfrmMain::warnOfUnusableHive(const QString& text) {
    if (services_.notifier != nullptr) {
        services_.notifier->notify(
            {kProgram, text, DesktopNotification::Urgency::critical, QStringLiteral("hive")});
    }
    dialogs().error(text);
}

} // namespace dvx
