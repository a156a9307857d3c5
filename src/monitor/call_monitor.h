#pragma once

#include <QObject>
#include <QString>

// The meta-object compiler cannot read the standard library's C++20 headers these bring in.
#ifndef Q_MOC_RUN
#include "calllog/call_log.h"
#include "metering/meter/session_meter.h"
#include "metering/periods/budget_watch.h"
#include "metering/regional_settings.h"
#endif

#include <QThread>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace dvx {

class Clock;
struct HiveSharing;
class ConnectionStateSource;
class ProgramSettings;
class SessionListModel;
class SessionLogStore;
class SettingsStore;

// What the monitor works through: the clock, the connection, the hive's two stores and the
// format of its texts.
struct MonitorServices {
    Clock& clock;
    ConnectionStateSource& connection;
    RegionalSettings regional;
    ProgramSettings& settingsStore;
    SessionLogStore& sessionLog;
    // Whether the long work over the hive runs on threads of its own (the check of its every
    // page at the start, the readings of the session list and of the log for the budget), so
    // that a long log never holds the program's thread. Without it, that work is done at once.
    bool inBackground = false;
};

// What the start-up found of the hive.
struct HiveCheck {
    // Its settings can be read: a hive that may be written, or only read.
    bool settingsReadable = true;
    // What the user is to be told once: what is wrong and what to do; empty when all is well.
    QString warning;
};

// The call monitor: the program's calls from the modem link to the hive. It owns the meter,
// the call log (with the calls that wait for the hive and the call in progress), the live
// session list, the start-up's check of the hive and recovery of a call left unfinished, and
// the watch over the billing period's budget. A call travels link -> monitor -> meter -> call
// log -> store -> hive, and call log -> session list -> view.
//
// The windows show what it reports through its signals, answer the one question it asks (a
// finished session's description) and forward the user's commands to it.
class CallMonitor : public QObject {
    Q_OBJECT

public:
    explicit CallMonitor(MonitorServices services, QObject* parent = nullptr);
    ~CallMonitor() override;

    const RegionalSettings& regional() const { return services_.regional; }
    SessionMeter& meter() { return meter_; }
    const SessionMeter& meter() const { return meter_; }
    CallLog& callLog() { return callLog_; }
    const CallLog& callLog() const { return callLog_; }
    SessionListModel& sessionList() const { return *sessionList_; }
    // What every connection the program opens to its hive shares: what was found of the file,
    // and the window's priority over the work in the background.
    HiveSharing& hiveSharing() const;

    // Start-up: the calls that waited when the program last ended are taken up.
    void start();
    // A hive not yet found healthy is checked page by page on a thread of its own, which for a
    // long log takes a second; hiveChecked() says when it is done. False when no check runs.
    bool checkHiveInBackground();
    // Whether the hive can be used, read only, or not at all; the call log is told.
    HiveCheck checkHive();
    // The calls that wait for the hive are tried again now.
    void landWaitingCalls();
    // Calls timed while no tariff could be read get the charge of their start in the tariff
    // the meter has now.
    void priceWaitingCalls();
    // A call left in the hive by a process that ended during it is recorded, as the session it
    // was when last kept, with its proposed description; its start, when there was one.
    std::optional<DateTime> recordLeftoverCall();

    // How a finished session's description is found: the text proposed for a session that the
    // modem link started, whether the user is asked, and who asks.
    using DescriptionQuestion = std::function<std::optional<QString>(const QString& proposed)>;
    void setDescriptions(const QString& defaultDescription, bool askUser);
    void setDescriptionQuestion(DescriptionQuestion ask) { ask_ = std::move(ask); }

    // The second's work, in two steps so that whoever paces the ticks can hold them while a
    // session is recorded (which may ask the user): the waiting calls are tried again and the
    // meter ticks; then the sessions that ended in the tick are recorded in the order they
    // ended and the call in progress is kept.
    TickOutcome tick(AlarmWindowState alarmWindow);
    void settleTick();
    // A session the user starts, or ends; an ended session is recorded.
    void startSession(SessionKind kind);
    void endSession();
    // The program ends (Exit, or the process is asked to end): a call in progress is recorded up
    // to this moment, without a question.
    void endCallOnTermination();
    // Before the program ends the waiting calls get `patience` to land; what still waits is
    // kept for the next start. How many still wait.
    qsizetype saveCallsBeforeExit(std::chrono::milliseconds patience,
                                  const std::function<void()>& meanwhile);

    // Starts the log again at `resetDate`; nothing changes when it fails.
    StoreResult resetLog(const QString& resetDate);

    // The session list shows the store as it is now; listFilled() or listFailed() say when.
    void fillSessionList(CallLog::ListTelling telling = CallLog::ListTelling::tell);

    // The meter's settings as the hive holds them, step by step: a stored text that cannot be
    // converted stops its step with a conversion error, and what was read before is in effect.
    // The date the log was last reset (made and stored now when there is none).
    QString loadLastResetDate();
    void loadTariff(const SettingsStore& product);
    // The stored totals; the calls that wait for the hive stay in the totals beside them.
    void loadStoredTotals(const SettingsStore& product);

    // The budget of the billing period: as the hive holds it now, or as the user sets it.
    void loadBudget();
    void keepBudget(std::optional<Currency> budget);
    // The day of the month the billing periods start on, as the user sets it.
    void keepPeriodStartDay(int day);
    // A warning not told before of the running period against its budget, the running call
    // included; kept in the hive as told.
    std::optional<BudgetStanding> budgetWarning();

signals:
    // The check of the hive that ran on its own thread is done.
    void hiveChecked();
    // A session ended; it is recorded next, and sessionClosed() follows however that goes.
    void sessionEnded(const dvx::FinishedSession& session);
    void sessionClosed(const dvx::FinishedSession& session);
    // The totals changed with a recorded call, before its description is asked for.
    void totalsChanged(std::int32_t seconds, const dvx::Currency& charges);
    // What the call log did with the calls on their way into the hive.
    void callLogNews(const dvx::CallLogReport& report);
    // The session list shows a reading of the store, with the sums of its rows; or the reading
    // stopped at a record, told when `tell`.
    void listFilled(std::int32_t seconds, const dvx::Currency& charges);
    void listFailed(const std::exception_ptr& failure, bool tell);

private:
    // Records a finished session with its proposed description, and asks for another when the
    // user wants to be asked.
    void record(const FinishedSession& session, bool ask);
    void finish(const FinishedSession& session, bool ask);
    void keepRunningCall();
    void readLogForBudget();
    void noteRecordedForBudget(const FinishedSession& session);
    void showFilledList(const std::exception_ptr& failure, bool tell);

    MonitorServices services_;
    SessionMeter meter_;
    SessionListModel* sessionList_;
    CallLog callLog_;
    QString defaultDescription_;
    bool askUser_ = false;
    DescriptionQuestion ask_;
    // The check of the hive at the start, while it runs on a thread of its own.
    QThread* hiveCheck_ = nullptr;
    // The sessions that ended in the tick, until settleTick() records them, and what the tick
    // did to the running one.
    std::vector<FinishedSession> ended_;
    bool keepAfterTick_ = false;
    BudgetWatch budget_;
    // The log read for the budget, while it runs on a thread of its own.
    QThread* budgetReading_ = nullptr;
    // A call was recorded while the log was read: the reading may have missed it.
    bool budgetLogStale_ = false;
};

} // namespace dvx
