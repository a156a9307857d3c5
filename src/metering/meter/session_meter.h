#pragma once

#include "base/date_time.h"
#include "metering/alarms/alarm_check.h"
#include "metering/currency.h"
#include "metering/meter/finished_session.h"
#include "metering/regional_settings.h"
#include "metering/tariff.h"
#include "platform/clock/clock.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace dvx {

class ConnectionStateSource;
struct ConnectionState;
struct ModemLinkChange;

enum class SessionKind { automatic, manual };

// Whether the alarm window can take an alarm: before it exists no alarm is used up, so the
// alarm shows at the first tick after it is made.
enum class AlarmWindowState { notMade, hidden, showing };

// What one tick did, for the windows to show.
struct TickOutcome {
    bool started = false; // a session started by itself (it may have ended again already)
    bool updated = false; // the running session's seconds and charge were recomputed
    // The sessions that ended, oldest first, not yet in the totals: more than one when the modem
    // link went down, up and down again between two ticks.
    std::vector<FinishedSession> ended;
    std::optional<RaisedAlarm> alarm; // the alarm to show
};

// The meter of the calls: monitor mode, the session being charged with its rate, seconds and
// charge, the alarm limits with their armed flags, and the totals since the last reset.
//
// Once a second the tick asks for the connection in monitor mode: a modem connection starts or
// updates a session, and a session that the modem link started ends when that link goes,
// whatever other links stay up. A session started by hand ends when no connection is left, and
// a connection without a modem freezes it. Out of monitor mode a running session is updated,
// and one that the modem link started still ends when its link goes: the telephone company
// stops billing at the hang-up.
//
// A session is timed from its link: it starts and stops at the moments the modem link's changes
// arrived, when the connection tells them, else at the tick that sees the link. Its seconds come
// from the steady clock, so no step of the wall clock lengthens or shortens it; its start and
// stop are the wall-clock times of those moments. It is charged at the rate in force when it
// started, never less than the minimum charge.
class SessionMeter {
public:
    SessionMeter(const Clock& clock, ConnectionStateSource& connection,
                 const RegionalSettings& regional);

    TickOutcome tick(AlarmWindowState alarmWindow);

    // Starts a session now at the rate in force now. Nothing happens while one is charging.
    void startSession(SessionKind kind);
    // Ends the running session now with the seconds and charge of its last update; nothing when
    // none runs.
    std::optional<FinishedSession> endSession();
    // The running session as far as it has gone: its seconds at the last update and their
    // charge, never below the minimum, also before the first update.
    FinishedSession sessionSoFar() const;
    // Recomputes the running session's seconds and charge from its start and checks the alarms.
    std::optional<RaisedAlarm> updateSession(AlarmWindowState alarmWindow);

    // The rate in force at this moment becomes the current rate.
    Currency selectChargeRate();

    // A modem link that came up before monitor mode was switched on starts its session at the
    // first tick in monitor mode, not before.
    void setMonitoring(bool on);
    bool monitoring() const { return monitoring_; }
    bool charging() const { return charging_; }

    // The running session, or the last one until the next starts.
    DateTime sessionStart() const { return sessionStart_; }
    DateTime sessionStop() const { return sessionStop_; }
    std::int32_t sessionSeconds() const { return sessionSeconds_; }
    Currency sessionCharge() const { return sessionCharge_; }
    Currency currentRate() const { return currentRate_; }
    const QString& connectionName() const { return connectionName_; }
    // The number dialled; nothing tells it, so it stays empty.
    const QString& number() const { return number_; }

    // The tariff the calls are priced with. Until one is set after setTariffUnknown (no store
    // could be read), calls are timed but not priced; the first tariff set then prices the
    // running call at the rate in force at its start.
    const Tariff& tariff() const { return tariff_; }
    void setTariff(const Tariff& tariff);
    void setTariffUnknown() { tariffKnown_ = false; }
    bool tariffKnown() const { return tariffKnown_; }

    // Limits take effect at the next tick and arm nothing.
    const AlarmLimits& alarmLimits() const { return limits_; }
    void setAlarmLimits(const AlarmLimits& limits) { limits_ = limits; }
    AlarmsArmed alarmsArmed() const { return armed_; }

    // The totals since the last reset, as the call log keeps them; the alarms read them.
    std::int32_t totalSeconds() const { return totalSeconds_; }
    Currency totalCharges() const { return totalCharges_; }
    void setTotals(std::int32_t seconds, Currency charges);
    const QString& lastResetDate() const { return lastResetDate_; }
    void setLastResetDate(const QString& date) { lastResetDate_ = date; }

private:
    void followLink(const ModemLinkChange& change, TickOutcome& outcome);
    void followConnection(const ConnectionState& state, TickOutcome& outcome,
                          AlarmWindowState alarmWindow);
    void update(TickOutcome& outcome, AlarmWindowState alarmWindow);
    std::int32_t secondsUntil(std::int64_t steadyMs) const;
    Currency rateAt(DateTime moment) const;
    void startSessionAt(SessionKind kind, const Moment& at);
    FinishedSession endSessionAt(DateTime stop, std::optional<std::int32_t> seconds);
    bool automaticRunning() const { return charging_ && connectionName_ == kAutomaticConnection; }

    const Clock& clock_;
    ConnectionStateSource& connection_;
    const RegionalSettings& regional_;

    bool monitoring_ = false;
    bool charging_ = false;
    DateTime sessionStart_ = 0;
    DateTime sessionStop_ = 0;
    // The steady clock when the session started: its length is counted from here.
    std::int64_t sessionStartSteadyMs_ = 0;
    // The steady clock when monitor mode was last switched on.
    std::int64_t monitoringSinceMs_ = 0;
    std::int32_t sessionSeconds_ = 0;
    Currency sessionCharge_;
    Currency currentRate_;
    QString connectionName_;
    QString number_;

    Tariff tariff_;
    bool tariffKnown_ = true;
    bool sessionPriced_ = true;
    AlarmLimits limits_;
    AlarmsArmed armed_;
    std::int32_t totalSeconds_ = 0;
    Currency totalCharges_;
    QString lastResetDate_;
};

} // namespace dvx
