// The session log as the window shows it: the monitor records a finished session with its
// proposed description and asks the window for another; the list and its totals show what the
// monitor feeds them; the reset asks first.
#include "ui/main_window/frm_main.h"

#include "metering/date_time_text.h"
#include "metering/isolated_text.h"
#include "metering/money_text.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "store/settings/last_reset_date.h"

#include <QLabel>
#include <QLineEdit>

namespace dvx {

// What the monitor reports of a recorded call: the totals, which show while the description box
// is open, and the list it fed.
void TfrmMain::connectMonitor() {
    connect(&monitor_, &CallMonitor::sessionEnded, this, [this] { sessionEnded(); });
    connect(&monitor_, &CallMonitor::sessionClosed, this, &TfrmMain::sessionClosed);
    connect(&monitor_, &CallMonitor::callLogNews, this, &TfrmMain::showCallLogNews);
    connect(&monitor_, &CallMonitor::totalsChanged, this, &TfrmMain::showTotals);
    connect(&monitor_, &CallMonitor::listFilled, this, &TfrmMain::showListTotals);
    connect(&monitor_, &CallMonitor::listFailed, this,
            [this](const std::exception_ptr& failure, bool tell) {
                if (tell)
                    runGuarded([&failure] { std::rethrow_exception(failure); });
            });
    connect(&monitor_, &CallMonitor::hiveChecked, this, &TfrmMain::hiveChecked);
    monitor_.setDescriptionQuestion(
        [this](const QString& proposed) { return askForDescription(proposed); });
}

void TfrmMain::showTotals(std::int32_t seconds, Currency charges) {
    showText(edtTotalCallTime, DurationText(seconds));
    showText(edtTotalCost, MoneyText(charges, regional()));
}

// Cancel keeps the proposed description.
std::optional<QString> TfrmMain::askForDescription(const QString& proposed) {
    return dialogs().inputBox(QStringLiteral("Dorvantix - Session Close"),
                              QStringLiteral("Please enter a description for this session"),
                              proposed);
}

// One row per stored record, in the order the records were made, and the sums of the listed
// records in the totals boxes. A record whose charge cannot be read stops the filling there:
// its row shows without its cost, and the boxes keep what they showed.
void TfrmMain::FillSessionList() {
    monitor_.fillSessionList();
}

// A window already opened has its list. An error is not told here: the list is read again when
// the window shows it, which tells it then, as it always did.
void TfrmMain::fillSessionListAhead() {
    if (writes_.built())
        return;
    try {
        monitor_.fillSessionList(CallLog::ListTelling::quiet);
    } catch (const std::exception&) {
    }
}

void TfrmMain::showListTotals(std::int32_t seconds, Currency charges) {
    showText(edtTotalCallTime, DurationText(seconds));
    showText(edtTotalCost, MoneyText(charges, regional()));
    writes_.write(lblLogname, [text = QStringLiteral("Current Log - From ") +
                                      IsolatedWhereMixed(meter_.lastResetDate())](QLabel& label) {
        label.setText(text);
        label.adjustSize();
    });
}

// Asks first; on Yes the totals, the reset date and every record start again, all in one change
// of the store. A store that cannot take it changes nothing, and says why.
void TfrmMain::BtnResetTotalsClick() {
    if (!dialogs().confirm(QStringLiteral("Reset current log (this is irreversable)?")))
        return;
    const QString now = DateTimeText(clock().now(), regional());
    if (const StoreResult reset = monitor_.resetLog(now); !reset.ok()) {
        dialogs().error(QStringLiteral("The log could not be reset: %1").arg(reset.reason()));
        return;
    }
    showTotals(0, Currency());
    showText(lblLastResetDate, TotalsSinceText(now));
    showUnsavedSessions(callLog_.unsaved());
    FillSessionList();
}

void TfrmMain::tabStatisticsShow() {
    FillSessionList();
}

} // namespace dvx
