// The running billing period against the budget the user set in History: the monitor looks at
// each tick, the running call included, and the window tells the user once per period and state
// (the estimate going over, 80 % spent, all spent) on the desktop and in the status bar.
#include "ui/main_window/frm_main.h"

#include "metering/periods/period_budget.h"
#include "platform/notify/desktop_notifier.h"
#include "ui/tray/cool_tray_icon.h"

namespace dvx {

// Told on the desktop where a notification service runs, and always in the status bar and,
// between calls, the tray tip.
void TfrmMain::tellBudget(const BudgetStanding& standing) {
    const QString text = BudgetWarningText(standing, regional());
    if (services_.notifier != nullptr) {
        services_.notifier->notify({QStringLiteral("Dorvantix Budget"), text,
                                    standing.state == BudgetState::spent
                                        ? DesktopNotification::Urgency::critical
                                        : DesktopNotification::Urgency::normal,
                                    QStringLiteral("budget")});
    }
    showStatus(text);
    if (!meter_.charging())
        CoolTrayIcon->setHint(text);
}

} // namespace dvx
