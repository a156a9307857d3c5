#include "ui/main_window/monitor_notice.h"

namespace dvx {

MonitorNotice NextMonitorNotice(MonitorNotice shown, bool monitoring, bool charging,
                                bool modemConnected) {
    if (charging)
        return shown;
    if (monitoring) {
        const bool claimsOff =
            shown == MonitorNotice::monitorOff || shown == MonitorNotice::unmeteredCall;
        return claimsOff ? MonitorNotice::monitoring : shown;
    }
    if (modemConnected)
        return MonitorNotice::unmeteredCall;
    // Another message stays: only a claim is taken back, and "Not Connected" said while
    // watching, which would leave the user believing the next call is metered.
    const bool claimsWatching = shown == MonitorNotice::monitoring ||
                                shown == MonitorNotice::notConnected ||
                                shown == MonitorNotice::unmeteredCall;
    return claimsWatching ? MonitorNotice::monitorOff : shown;
}

} // namespace dvx
