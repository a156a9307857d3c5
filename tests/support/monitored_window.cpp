/*
 * Builds the call monitor and the main window from one set of window parts, so both share the same
 * clock, connection, regional settings and the hive's settings store and session log.
 */
#include "support/monitored_window.h"

namespace dvx::test {

// Only the services the monitor takes are passed on; the background-work flag reaches the monitor
// alone.
MonitorHolder::MonitorHolder(const WindowParts& parts)
    : monitor(MonitorServices{.clock = parts.clock,
                              .connection = parts.connection,
                              .regional = parts.regional,
                              .settingsStore = parts.hive.settingsStore,
                              .sessionLog = parts.hive.sessionLog,
                              .inBackground = parts.inBackground}) {}

// MonitorHolder is the first base, so the monitor is built before TfrmMain gets a reference to it
// and is destroyed after the window. The alarm window, tray host and notifier come from parts
// unchanged, null unless set.
MonitoredWindow::MonitoredWindow(const WindowParts& parts)
    : MonitorHolder(parts), TfrmMain(MainWindowServices{.monitor = monitor,
                                                        .clock = parts.clock,
                                                        .connection = parts.connection,
                                                        .dialogs = parts.dialogs,
                                                        .regional = parts.regional,
                                                        .runList = parts.runList,
                                                        .settingsStore = parts.hive.settingsStore,
                                                        .sessionLog = parts.hive.sessionLog,
                                                        .alarmWindow = parts.alarmWindow,
                                                        .trayHost = parts.trayHost,
                                                        .notifier = parts.notifier}) {}

} // namespace dvx::test
