// Start-up and the orderly end of the program.
#include "ui/main_window/frm_main.h"

#include "metering/money_text.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "store/sessionlog/session_log_store.h"
#include "store/settings/program_settings.h"
#include "store/textformat/hive_text_format.h"
#include "ui/floating/frm_float.h"
#include "ui/icons/pictures.h"
#include "ui/tray/cool_tray_icon.h"

#include <QApplication>
#include <QTimer>

namespace dvx {

namespace {

// Long enough for the tray icon to be up, and for the desktop session to settle after a logon.
constexpr int kListAheadDelayMs = 1500;

} // namespace

// The steps in their order; an error stops the rest, and the program runs on in the tray with
// what was set up so far.
void TfrmMain::FormCreate() {
    setWindowIcon(ProgramIcon());
    CoolTrayIcon->setIcon(windowIcon());
    setWindowTitle(QStringLiteral("Dorvantix v1.05"));
    SetCharging(false);
    frmFloat->hide();
    frmFloat->move(0, 0);
    monitor_.start();
    if (monitor_.checkHiveInBackground()) {
        DurationTimer->stop();
        enableSettingPages(false);
        return;
    }
    startWithHive();
}

// A hive not yet found healthy is checked on a thread of its own: the start goes on once it is
// done, with the tray icon already up and the window's thread free meanwhile. No tick comes
// before the hive's settings are in effect, and nothing typed into the settings that their
// loading would then overwrite.
void TfrmMain::hiveChecked() {
    enableSettingPages(true);
    runGuarded([this] {
        startWithHive();
        // A window opened meanwhile could not read the list yet.
        if (isVisible())
            FillSessionList();
    });
}

void TfrmMain::enableSettingPages(bool enabled) {
    for (QWidget* const* page : {&tabSetup, &tabAlarms})
        writes_.write(*page, [enabled](QWidget& widget) { widget.setEnabled(enabled); });
}

// The start once the hive may be used: its settings, the calls that waited, the meter's tick.
// A box it shows opens last, with the meter running: a call made while it is open is kept.
void TfrmMain::startWithHive() {
    const HiveCheck hive = monitor_.checkHive();
    const bool storeReadable = hive.settingsReadable;
    if (storeReadable) {
        KeepTextFormat(services_.settingsStore.registry(), regional());
        services_.settingsStore.WriteMissingTariffTimes(regional());
        LoadSettings();
        monitor_.loadBudget();
        monitor_.priceWaitingCalls();
    }
    callBoxes_.showCall(meter_.sessionSeconds(), MoneyText(meter_.sessionCharge(), regional()));
    trayTip_.showNotConnected();
    frmFloat->showNotConnected();
    SelectChargeRate();
    DurationTimer->start();
    // A window the user opened while the hive was checked keeps monitor mode off, as opening it
    // later does.
    if (isVisible()) {
        updateMonitorNotice();
    } else {
        showMonitoringForCall();
        SetMonitoring(true);
    }
    if (storeReadable) {
        runGuarded([this] {
            monitor_.landWaitingCalls();
            recordUnfinishedCall();
        });
        QTimer::singleShot(kListAheadDelayMs, this, [this] { fillSessionListAhead(); });
    }
    if (!hive.warning.isEmpty())
        warnOfUnusableHive(hive.warning);
    if (storeReadable && settings_.FirstRunFlag == 0)
        askForFirstSettings();
}

// A session running now is dropped: it is neither recorded nor added to the totals.
void TfrmMain::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    DurationTimer->stop();
    storeFloatingPosition();
    delete frmFloat;
    frmFloat = nullptr;
    CoolTrayIcon->RemoveIcon();
}

// Exit during a call ends the call there: the telephone company billed it up to this moment, so
// it is recorded as the end of the process records it, without a question. The calls that wait
// for the hive get a few seconds to land; what still waits lands at the next start.
void TfrmMain::ExitProgram() {
    EndCallOnTermination();
    DurationTimer->stop();
    emit programEnding();
    saveCallsBeforeExit();
    QApplication::quit();
}

} // namespace dvx
