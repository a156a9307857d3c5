#pragma once

#include "monitor/call_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_connection_state.h"
#include "support/fake_dialogs.h"
#include "support/fake_run_list.h"
#include "support/store_hive.h"
#include "ui/main_window/frm_main.h"

#include <QTemporaryDir>

namespace dvx {

class DesktopNotifier;
class TrayHost;

namespace test {

// What a main window is built from in a test: the services, fake or real, over a hive of the
// test's own.
struct WindowParts {
    Clock& clock;
    ConnectionStateSource& connection;
    Dialogs& dialogs;
    RegionalSettings regional;
    RunList& runList;
    StoreHive& hive;
    TfrmAlarm* alarmWindow = nullptr;
    TrayHost* trayHost = nullptr;
    DesktopNotifier* notifier = nullptr;
    // The long work over the hive on threads of its own, as the program does it, or at once.
    bool inBackground = false;
};

// What a test of a main window's handler stands on: a folder and a hive of its own, a clock, a
// connection and a run list to set, and dialogs to script (which the test may wrap).
struct WindowFakes {
    QTemporaryDir dir;
    StoreHive hive;
    FakeClock clock;
    FakeConnectionState connection;
    FakeRunList runList;
    FakeDialogs fakes;
};

// Holds the monitor, so that it is made before the window over it and goes after it.
struct MonitorHolder {
    explicit MonitorHolder(const WindowParts& parts);
    CallMonitor monitor;
};

// The main window over the call monitor, both built as the program builds them.
class MonitoredWindow : private MonitorHolder, public TfrmMain {
public:
    explicit MonitoredWindow(const WindowParts& parts);

    CallMonitor& callMonitor() { return monitor; }
};

} // namespace test
} // namespace dvx
