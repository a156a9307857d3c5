// Start-up and the orderly end of the program.
#include "ui/main_window/frm_main.h"

#include "metering/money_text.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "store/registry/hive.h"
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
    callLog_.start();
    if (services_.workInBackground && checkHiveInBackground())
        return;
    startWithHive();
}

// A long log's hive takes a while to check page by page (a second for a million sessions): a
// hive not yet found healthy is checked on a thread of its own, and the start goes on once it is
// done, with the tray icon already up and the window's thread free meanwhile. The window's own
// uses of the hive find it busy until then, as they would while another program holds it.
// Whether it runs.
bool TfrmMain::checkHiveInBackground() {
    const QString file = services_.sessionLog.file();
    HiveSharing* const sharing = &hiveSharing();
    if (!sharing->checks.checkWanted(file))
        return false;
    hiveCheck_ =
        QThread::create([file, sharing] { (void)Hive(file, Hive::ReadOnly{}, sharing).health(); });
    hiveCheck_->setParent(this);
    connect(hiveCheck_, &QThread::finished, this, [this] {
        hiveCheck_->deleteLater();
        hiveCheck_ = nullptr;
        enableSettingPages(true);
        runGuarded([this] {
            startWithHive();
            // A window opened meanwhile could not read the list yet.
            if (isVisible())
                FillSessionList();
        });
    });
    hiveCheck_->start();
    // No tick before the hive's settings are in effect, and nothing typed into the settings that
    // their loading would then overwrite.
    DurationTimer->stop();
    enableSettingPages(false);
    return true;
}

void TfrmMain::enableSettingPages(bool enabled) {
    for (QWidget* const* page : {&tabSetup, &tabAlarms})
        writes_.write(*page, [enabled](QWidget& widget) { widget.setEnabled(enabled); });
}

// The start once the hive may be used: its settings, the calls that waited, the meter's tick.
// A box it shows opens last, with the meter running: a call made while it is open is kept.
void TfrmMain::startWithHive() {
    QString hiveWarning;
    const bool storeReadable = checkStore(hiveWarning);
    if (storeReadable) {
        KeepTextFormat(services_.settingsStore.registry(), regional());
        services_.settingsStore.WriteMissingTariffTimes(regional());
        LoadSettings();
        loadBudget();
        callLog_.priceWaitingCalls(meter_.tariff());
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
            showCallLogNews(callLog_.tick());
            recordUnfinishedCall();
        });
        QTimer::singleShot(kListAheadDelayMs, this, [this] { fillSessionListAhead(); });
    }
    if (!hiveWarning.isEmpty())
        warnOfUnusableHive(hiveWarning);
    if (storeReadable && settings_.FirstRunFlag == 0)
        askForFirstSettings();
}

// A hive file that cannot be used is never taken for a first run: the user is to be told once
// (`warning`) what is wrong and what to do, nothing is read from it or written over it, and
// calls are still timed and kept in memory. A hive that can only be read gives its settings, and
// calls wait for it. Returns whether the settings can be read.
bool TfrmMain::checkStore(QString& warning) {
    const HiveHealth health = services_.settingsStore.health();
    if (health.usable())
        return true;
    if (health.state == HiveHealth::State::readOnly) {
        warning = QStringLiteral("%1\n\nDorvantix reads its settings from this file but cannot "
                                 "save calls in it. Make it writable, or set DORVANTIX_HIVE to "
                                 "another file; until then finished calls are kept and saved once "
                                 "it can be written.")
                      .arg(health.reason);
        callLog_.storeReadOnly();
        return true;
    }
    warning = QStringLiteral("%1\n\nDorvantix cannot use this file and leaves it as it is. Move "
                             "it aside, or set DORVANTIX_HIVE to another file. Until then calls "
                             "are timed and kept, and priced and saved once the file can be used.")
                  .arg(health.reason);
    meter_.setTariffUnknown();
    callLog_.storeUnusable();
    return false;
}

// A session running now is dropped: it is neither recorded nor added to the totals.
void TfrmMain::FormDestroy() {
    if (destroyed_)
        return;
    destroyed_ = true;
    if (hiveCheck_ != nullptr)
        hiveCheck_->wait();
    if (budgetReading_ != nullptr)
        budgetReading_->wait();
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
