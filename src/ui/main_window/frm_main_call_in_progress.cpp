// A call left in the store by a process that ended during it: recorded at the next start as the
// session it was when last kept, in the totals and the log, with its proposed description
// (nobody was there to give another).
#include "ui/main_window/frm_main.h"

#include "metering/date_time_text.h"

#include "ui/controls/timer_pause.h"

#include <QTimer>

namespace dvx {

void TfrmMain::recordUnfinishedCall() {
    if (const std::optional<DateTime> start = monitor_.recordLeftoverCall())
        showStatus(QStringLiteral("Recorded an unfinished call from ") +
                   DateTimeText(*start, regional()));
}

// The program ends (Exit, or the process is asked to end): the call is recorded up to this
// moment, without a question.
void TfrmMain::EndCallOnTermination() {
    const auto pause = PauseTimer(*DurationTimer);
    monitor_.endCallOnTermination();
}

// Asked to end by a signal (a log-out, `systemctl --user stop`), the program ends as through Exit.
void TfrmMain::EndOnSignal() {
    EndCallOnTermination();
    DurationTimer->stop();
    emit programEnding();
    saveCallsBeforeExit();
}

} // namespace dvx
