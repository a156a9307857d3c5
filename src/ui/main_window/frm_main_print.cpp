// Printing the session list as a report.
#include "ui/main_window/frm_main.h"

#include "metering/isolated_text.h"

#include "metering/session_list_model.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "print/pageprinter/page_printer.h"
#include "print/pageprinter/page_printer_error.h"
#include "print/report/print_lines_setup.h"
#include "print/report/print_log_report.h"
#include "ui/background_work/background_work.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolButton>

namespace dvx {

TPagePrinter* TfrmMain::PrintLines() {
    if (printLines_ == nullptr) {
        printLines_ = new TPagePrinter(this);
        printLines_->setObjectName(QStringLiteral("PrintLines"));
        SetUpPrintLines(*printLines_);
    }
    return printLines_;
}

// The report shows the list, the log name and the totals exactly as the window shows them, and
// changes none of them. While its pages are being sent, Print Log cannot be pressed: the
// chosen printer is busy, and the page printer would refuse a second print anyway.
void TfrmMain::btnPrintLogClick() {
    buildControls();
    if (PrintLines()->Sending()) {
        throw EPagePrinter(
            QStringLiteral("Unable to print while pages are still being sent to the printer"));
    }
    if (!chosenPrinter_)
        chosenPrinter_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!dialogs().choosePrinter(*chosenPrinter_))
        return;
    callLog_.settleList();
    btnPrintLog->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { btnPrintLog->setEnabled(true); });
    if (prepareLogReportInBackground())
        SendLogReport(*PrintLines());
}

// The report's texts are made and laid out on pages on a thread of its own, behind a progress
// window with Cancel; the window's thread leaves the page printer alone meanwhile. False when
// the user cancelled: nothing is printed.
bool TfrmMain::prepareLogReportInBackground() {
    const ListedSessions sessions = sessionList_->sessions();
    LogReportContent content{
        {}, WithoutIsolates(lblLogname->text()), edtTotalCallTime->text(), edtTotalCost->text()};
    const RegionalSettings rs = regional();
    const DateTime now = clock().now();
    TPagePrinter& printLines = *PrintLines();
    QPrinter& printer = *chosenPrinter_;
    bool laidOut = false;
    const auto prepare = [&](WorkSteps& steps) {
        // The rows' texts, then the report's lines, about as many.
        steps.setTotal(2 * sessions.size());
        content.rows.reserve(sessions.size());
        for (const ListedSession& session : sessions) {
            content.rows.append(SessionRowTexts(session, rs));
            if (content.rows.size() % 1000 == 0 && !steps.reached(content.rows.size()))
                return;
        }
        laidOut = PrepareLogReport(printLines, printer, content, rs, now,
                                   [&steps, &sessions](qsizetype done, qsizetype total) {
                                       steps.setTotal(total + sessions.size());
                                       return steps.reached(sessions.size() + done);
                                   });
    };
    const BackgroundOutcome outcome = RunInBackground(
        this, QStringLiteral("Dorvantix"), QStringLiteral("Preparing the log's pages..."), prepare);
    if (outcome == BackgroundOutcome::done && laidOut)
        return true;
    // Pages laid out just as the program ends are not sent; the chosen printer stays the
    // window's.
    if (printLines.Recording())
        printLines.EndDocument();
    printLines.setPrinter(nullptr);
    return false;
}

} // namespace dvx
