// The first start: once the user has read that the program wants its settings, the window opens
// where they are set, ready for the first rate to be typed.
#include "ui/main_window/frm_main.h"

#include "platform/dialogs/dialogs.h"

#include <QLineEdit>
#include <QTabWidget>

namespace dvx {

void TfrmMain::askForFirstSettings() {
    dialogs().information(QStringLiteral(
        "This is the first time Dorvantix has been run - please configure your settings"));
    mnuShowStatisticsClick();
    buildControls();
    PageControl1->setCurrentWidget(tabSetup);
    edtOffPeakPerSecond->setFocus(Qt::OtherFocusReason);
}

} // namespace dvx
