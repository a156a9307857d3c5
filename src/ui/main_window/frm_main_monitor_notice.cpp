// While monitor mode is off the window says so: the status bar never claims to watch for calls
// then, and a modem connection made then is named as a call that is not metered, in the status
// bar and the tray tip, with the way to meter it.
#include "ui/main_window/frm_main.h"

#include "metering/call_texts.h"
#include "platform/connection/connection_state.h"
#include "ui/tray/cool_tray_icon.h"

#include <QStatusBar>

namespace dvx {

void TfrmMain::showMonitoringForCall() {
    showStatus(kMonitoringStatus);
    monitorNotice_ = MonitorNotice::monitoring;
}

// Out of monitor mode the connection is looked at only to say this; nothing is metered by it.
void TfrmMain::updateMonitorNotice() {
    if (meter_.charging())
        return;
    bool modem = false;
    if (!meter_.monitoring()) {
        const ConnectionState state = services_.connection.query();
        modem = state.connected && state.viaModem;
    }
    const MonitorNotice shown = monitorNotice_;
    const MonitorNotice next =
        NextMonitorNotice(shown, meter_.monitoring(), meter_.charging(), modem);
    if (next == shown)
        return;
    switch (next) {
    case MonitorNotice::monitoring:
        showStatus(kMonitoringStatus);
        break;
    case MonitorNotice::monitorOff:
        showStatus(kMonitorOffStatus);
        break;
    case MonitorNotice::unmeteredCall:
        showStatus(kUnmeteredCallStatus);
        CoolTrayIcon->setHint(kUnmeteredCallHint);
        break;
    case MonitorNotice::notConnected: // only a call's end says it
    case MonitorNotice::other:
        break;
    }
    if (shown == MonitorNotice::unmeteredCall)
        trayTip_.showNotConnected();
    monitorNotice_ = next;
}

void TfrmMain::withdrawTimeRefusal(const QString& refusal) {
    if (SB == nullptr || SB->currentMessage() != refusal)
        return;
    if (meter_.charging()) {
        showStatus(QStringLiteral("Charging call..."));
        return;
    }
    // Said as a claim that the notice then puts right for the present state.
    showStatus(kMonitoringStatus);
    monitorNotice_ = MonitorNotice::monitoring;
    updateMonitorNotice();
}

} // namespace dvx
