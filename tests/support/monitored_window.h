#pragma once

#include "monitor/call_monitor.h"
#include "support/store_hive.h"
#include "ui/main_window/frm_main.h"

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
