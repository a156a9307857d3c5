#include "metering/meter/session_meter.h"

#include "platform/clock/clock.h"
#include "platform/connection/connection_state.h"

#include <algorithm>

namespace dvx {

SessionMeter::SessionMeter(const Clock& clock, ConnectionStateSource& connection,
                           const RegionalSettings& regional)
    : clock_(clock), connection_(connection), regional_(regional), sessionStart_(clock.now()) {}

TickOutcome SessionMeter::tick(AlarmWindowState alarmWindow) {
    TickOutcome outcome;
    const bool looks = monitoring_ || automaticRunning();
    const ConnectionState state = looks ? connection_.query() : ConnectionState{};
    for (const ModemLinkChange& change : connection_.takeModemLinkChanges())
        followLink(change, outcome);
    if (monitoring_)
        followConnection(state, outcome, alarmWindow);
    else if (automaticRunning() && !state.viaModem)
        outcome.ended.push_back(*endSession());
    else if (charging_)
        update(outcome, alarmWindow);
    return outcome;
}

// The modem link going ends the session it started, at that moment, in either mode; in monitor
// mode the link coming up starts one at that moment.
void SessionMeter::followLink(const ModemLinkChange& change, TickOutcome& outcome) {
    if (!change.up) {
        if (automaticRunning())
            outcome.ended.push_back(endSessionAt(change.at.wall, secondsUntil(change.at.steadyMs)));
    } else if (monitoring_ && !charging_ && change.at.steadyMs >= monitoringSinceMs_) {
        startSessionAt(SessionKind::automatic, change.at);
        outcome.started = true;
    }
}

// The connection as it is now: a modem connection starts a session (when no change of the link
// started it) and updates it; without the modem an automatic session ends, and without any
// connection a manual one; a manual session with only another connection is frozen.
void SessionMeter::followConnection(const ConnectionState& state, TickOutcome& outcome,
                                    AlarmWindowState alarmWindow) {
    if (state.connected && state.viaModem) {
        if (!charging_) {
            startSessionAt(SessionKind::automatic, clock_.read());
            outcome.started = true;
        }
        update(outcome, alarmWindow);
    } else if (charging_ && (!state.connected || automaticRunning())) {
        outcome.ended.push_back(*endSession());
    }
}

void SessionMeter::update(TickOutcome& outcome, AlarmWindowState alarmWindow) {
    outcome.alarm = updateSession(alarmWindow);
    outcome.updated = true;
}

void SessionMeter::startSession(SessionKind kind) {
    if (!charging_)
        startSessionAt(kind, clock_.read());
}

void SessionMeter::startSessionAt(SessionKind kind, const Moment& at) {
    currentRate_ = rateAt(at.wall);
    sessionPriced_ = tariffKnown_;
    sessionStart_ = at.wall;
    sessionStartSteadyMs_ = at.steadyMs;
    armed_ = AlarmsArmed::all();
    if (kind == SessionKind::manual) {
        connectionName_ = kManualConnection;
        number_.clear();
    } else {
        connectionName_ = kAutomaticConnection;
    }
    charging_ = true;
}

// Without the moment the link went, the session keeps the seconds of its last update, when the
// link was last seen, and stops now.
std::optional<FinishedSession> SessionMeter::endSession() {
    if (!charging_)
        return std::nullopt;
    return endSessionAt(clock_.now(), std::nullopt);
}

// With the moment the link went, the session's seconds and charge are those of the link.
FinishedSession SessionMeter::endSessionAt(DateTime stop, std::optional<std::int32_t> seconds) {
    charging_ = false;
    armed_ = AlarmsArmed{};
    sessionStop_ = stop;
    if (seconds) {
        sessionSeconds_ = *seconds;
        sessionCharge_ = SessionCharge(sessionSeconds_, currentRate_, tariff_.minimumCharge);
    }
    const FinishedSession finished{sessionStart_,   sessionStop_, sessionSeconds_, sessionCharge_,
                                   connectionName_, number_,      sessionPriced_};
    sessionSeconds_ = 0;
    sessionCharge_ = Currency();
    return finished;
}

// Whole seconds from the session's start on the steady clock; a moment noted just before the
// start (the same event seen twice) gives none rather than a negative count.
std::int32_t SessionMeter::secondsUntil(std::int64_t steadyMs) const {
    return std::max(0, WholeSecondsBetween(sessionStartSteadyMs_, steadyMs));
}

void SessionMeter::setMonitoring(bool on) {
    if (on && !monitoring_)
        monitoringSinceMs_ = clock_.steadyMs();
    monitoring_ = on;
}

FinishedSession SessionMeter::sessionSoFar() const {
    return {.start = sessionStart_,
            .stop = sessionStart_ + sessionSeconds_ / kSecondsPerDay,
            .seconds = sessionSeconds_,
            .charge = SessionCharge(sessionSeconds_, currentRate_, tariff_.minimumCharge),
            .connectionName = connectionName_,
            .number = number_,
            .priced = sessionPriced_};
}

void SessionMeter::setTariff(const Tariff& tariff) {
    tariff_ = tariff;
    tariffKnown_ = true;
    if (charging_ && !sessionPriced_) {
        currentRate_ = rateAt(sessionStart_);
        sessionCharge_ = SessionCharge(sessionSeconds_, currentRate_, tariff_.minimumCharge);
        sessionPriced_ = true;
    }
}

// The seconds are counted from the start instant, never added up, so a late or skipped tick
// loses nothing.
std::optional<RaisedAlarm> SessionMeter::updateSession(AlarmWindowState alarmWindow) {
    sessionSeconds_ = secondsUntil(clock_.steadyMs());
    sessionCharge_ = SessionCharge(sessionSeconds_, currentRate_, tariff_.minimumCharge);
    if (alarmWindow == AlarmWindowState::notMade)
        return std::nullopt;
    const MeteredAmounts amounts{sessionSeconds_, sessionCharge_, totalSeconds_, totalCharges_,
                                 lastResetDate_};
    AlarmCheckResult result = CheckAlarmLimits(limits_, armed_, amounts,
                                               alarmWindow == AlarmWindowState::showing, regional_);
    armed_ = result.armed;
    return result.toShow;
}

Currency SessionMeter::selectChargeRate() {
    currentRate_ = rateAt(clock_.now());
    return currentRate_;
}

Currency SessionMeter::rateAt(DateTime moment) const {
    return RateInForce(weekdayOf(moment), timeOfDay(moment), tariff_);
}

void SessionMeter::setTotals(std::int32_t seconds, Currency charges) {
    totalSeconds_ = seconds;
    totalCharges_ = charges;
}

} // namespace dvx
