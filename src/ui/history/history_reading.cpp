/*
 * Reads everything the history window needs from a hive on a read-only connection, giving either
 * the sessions with their period view or the reason they are missing.
 */
#include "ui/history/history_reading.h"

#include "metering/periods/billing_period.h"
#include "store/history/session_history.h"
#include "store/registry/hive.h"
#include "store/settings/period_budget_store.h"
#include "store/settings/period_start_day.h"

namespace dvx {

HistoryReading ReadHistoryOfHive(const QString& hiveFile, HiveSharing* sharing,
                                 const RegionalSettings& regional) {
    Hive hive(hiveFile, Hive::ReadOnly{}, sharing);
    const HiveHealth health = hive.health();
    // A hive with no file yet reads as an empty history with the default start day and no budget,
    // not as an error.
    if (health.state == HiveHealth::State::noFileYet)
        return {SessionHistory{}, {}, kDefaultPeriodStartDay, std::nullopt, {}};
    if (health.state == HiveHealth::State::unusable)
        return {std::nullopt, health.reason, kDefaultPeriodStartDay, std::nullopt, {}};
    HistoryReading reading{ReadSessionHistory(hive, regional),
                           {},
                           ReadPeriodStartDay(hive),
                           ReadPeriodBudget(hive, regional),
                           {}};
    // Only a history that was read gets its period sessions; a failed read carries the hive's last
    // error instead.
    if (!reading.history)
        reading.error = hive.lastError();
    else
        reading.periodSessions = ForPeriods(reading.history->sessions);
    return reading;
}

} // namespace dvx
