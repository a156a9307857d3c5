#include "monitor/call_monitor.h"

#include "metering/session_list_model.h"
#include "store/registry/hive.h"
#include "store/sessionlog/session_log_store.h"
#include "store/settings/program_settings.h"

#include <QScopeGuard>
#include <utility>

namespace dvx {

CallMonitor::CallMonitor(MonitorServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)),
      meter_(services_.clock, services_.connection, services_.regional),
      sessionList_(new SessionListModel(services_.regional, this)),
      callLog_(meter_, services_.sessionLog, *sessionList_, services_.regional,
               WaitingCallsFile(WaitingCallsFile::besideHive(services_.sessionLog.file()))) {
    if (services_.inBackground)
        callLog_.readListInBackground(
            std::make_unique<SessionListReader>(services_.sessionLog.file(), hiveSharing()),
            [this](std::exception_ptr failure, bool tell) { showFilledList(failure, tell); });
}

// The threads of their own end before what they use goes.
CallMonitor::~CallMonitor() {
    if (hiveCheck_ != nullptr)
        hiveCheck_->wait();
    if (budgetReading_ != nullptr)
        budgetReading_->wait();
}

HiveSharing& CallMonitor::hiveSharing() const {
    return services_.settingsStore.registry().hive().sharing();
}

void CallMonitor::setDescriptions(const QString& defaultDescription, bool askUser) {
    defaultDescription_ = defaultDescription;
    askUser_ = askUser;
}

void CallMonitor::landWaitingCalls() {
    emit callLogNews(callLog_.tick());
}

void CallMonitor::priceWaitingCalls() {
    callLog_.priceWaitingCalls(meter_.tariff());
}

TickOutcome CallMonitor::tick(AlarmWindowState alarmWindow) {
    landWaitingCalls();
    TickOutcome outcome = meter_.tick(alarmWindow);
    ended_ = outcome.ended;
    keepAfterTick_ = (outcome.started || outcome.updated) && meter_.charging();
    return outcome;
}

// A session that started after the ones that ended is kept once they are recorded.
void CallMonitor::settleTick() {
    for (const FinishedSession& ended : std::exchange(ended_, {}))
        finish(ended, askUser_);
    if (std::exchange(keepAfterTick_, false))
        keepRunningCall();
}

void CallMonitor::startSession(SessionKind kind) {
    if (meter_.charging())
        return;
    meter_.startSession(kind);
    keepRunningCall();
}

// A session that is already over is never recorded twice.
void CallMonitor::endSession() {
    if (const std::optional<FinishedSession> ended = meter_.endSession())
        finish(*ended, askUser_);
}

void CallMonitor::endCallOnTermination() {
    if (!meter_.charging())
        return;
    meter_.updateSession(AlarmWindowState::notMade);
    if (const std::optional<FinishedSession> ended = meter_.endSession())
        finish(*ended, false);
}

void CallMonitor::finish(const FinishedSession& session, bool ask) {
    emit sessionEnded(session);
    const auto closed = qScopeGuard([this, &session] { emit sessionClosed(session); });
    record(session, ask);
}

// The record holds every value, its proposed description too, and the totals are told before
// the question; the answer replaces that description. A manual session proposes its connection
// name, a detected one the default description.
void CallMonitor::record(const FinishedSession& session, bool ask) {
    const QString proposed = session.isManual() ? session.connectionName : defaultDescription_;
    const CallLog::Ticket ticket = callLog_.record(session, proposed);
    noteRecordedForBudget(session);
    emit callLogNews(callLog_.news());
    emit totalsChanged(meter_.totalSeconds(), meter_.totalCharges());
    if (ask && ask_) {
        callLog_.describe(ticket, ask_(proposed).value_or(proposed));
        emit callLogNews(callLog_.news());
    }
    fillSessionList();
}

void CallMonitor::keepRunningCall() {
    callLog_.keepRunningCall();
}

qsizetype CallMonitor::saveCallsBeforeExit(std::chrono::milliseconds patience,
                                           const std::function<void()>& meanwhile) {
    return callLog_.saveBeforeExit(patience, meanwhile);
}

StoreResult CallMonitor::resetLog(const QString& resetDate) {
    const StoreResult reset = callLog_.reset(resetDate);
    if (reset.ok())
        meter_.setLastResetDate(resetDate);
    return reset;
}

// Read on the call log's reader, the list and its sums are told once the reading is there. A
// record whose charge cannot be read stops the filling there, with the error thrown here.
void CallMonitor::fillSessionList(CallLog::ListTelling telling) {
    callLog_.fillList(telling);
    if (!callLog_.listReading())
        emit listFilled(callLog_.listedSeconds(), callLog_.listedCharges());
}

void CallMonitor::showFilledList(const std::exception_ptr& failure, bool tell) {
    if (!failure)
        emit listFilled(callLog_.listedSeconds(), callLog_.listedCharges());
    else
        emit listFailed(failure, tell);
}

} // namespace dvx
