// The start of the monitor: the calls that waited, the check of the hive, and a call that a
// process which ended during it left in the hive.
#include "monitor/call_monitor.h"

#include "store/registry/hive.h"
#include "store/registry/hive_sharing.h"
#include "store/sessionlog/session_log_store.h"
#include "store/settings/program_settings.h"

namespace dvx {

void CallMonitor::start() {
    callLog_.start();
}

// The program's own uses of the hive find it busy until the check is done, as they would while
// another program holds it.
bool CallMonitor::checkHiveInBackground() {
    const QString file = services_.sessionLog.file();
    HiveSharing* const sharing = &hiveSharing();
    if (!services_.inBackground || !sharing->checks.checkWanted(file))
        return false;
    hiveCheck_ =
        QThread::create([file, sharing] { (void)Hive(file, Hive::ReadOnly{}, sharing).health(); });
    hiveCheck_->setParent(this);
    connect(hiveCheck_, &QThread::finished, this, [this] {
        hiveCheck_->deleteLater();
        hiveCheck_ = nullptr;
        emit hiveChecked();
    });
    hiveCheck_->start();
    return true;
}

// A hive file that cannot be used is never taken for a first run: nothing is read from it or
// written over it, and calls are still timed and kept in memory. A hive that can only be read
// gives its settings, and calls wait for it.
HiveCheck CallMonitor::checkHive() {
    const HiveHealth health = services_.settingsStore.health();
    if (health.usable())
        return {};
    if (health.state == HiveHealth::State::readOnly) {
        callLog_.storeReadOnly();
        return {true, QStringLiteral("%1\n\nDorvantix reads its settings from this file but cannot "
                                     "save calls in it. Make it writable, or set DORVANTIX_HIVE to "
                                     "another file; until then finished calls are kept and saved "
                                     "once it can be written.")
                          .arg(health.reason)};
    }
    meter_.setTariffUnknown();
    callLog_.storeUnusable();
    return {false, QStringLiteral("%1\n\nDorvantix cannot use this file and leaves it as it is. "
                                  "Move it aside, or set DORVANTIX_HIVE to another file. Until "
                                  "then calls are timed and kept, and priced and saved once the "
                                  "file can be used.")
                       .arg(health.reason)};
}

// Nobody was there to give the call another description than its proposed one.
std::optional<DateTime> CallMonitor::recordLeftoverCall() {
    const std::optional<FinishedSession> call = callLog_.takeLeftoverCall();
    if (!call)
        return std::nullopt;
    record(*call, false);
    return call->start;
}

} // namespace dvx
