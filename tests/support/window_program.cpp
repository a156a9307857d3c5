/*
 * Builds the main window over the program's own fakes and hive, with background work only when
 * asked.
 */
#include "support/window_program.h"

namespace dvx {

// The fakes are declared before window, so each exists when the window takes its reference.
WindowProgram::WindowProgram(Controls controls, const RegionalSettings& regional, Work work)
    : window({.clock = clock,
              .connection = connection,
              .dialogs = dialogs,
              .regional = regional,
              .runList = runList,
              .hive = hive,
              .alarmWindow = &alarmWindow,
              .trayHost = &trayHost,
              .notifier = &notifier,
              .inBackground = work == Work::inBackground}) {
    if (controls == Controls::builtAtOnce)
        window.buildControls();
}

} // namespace dvx
