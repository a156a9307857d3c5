#pragma once

#include "metering/regional_settings.h"

#include <QString>
#include <functional>
#include <optional>

namespace dvx {

class Clock;
class Currency;
class Dialogs;
struct HiveSharing;

// What the History window works through: the hive file it reads the session log and the
// periods' start day from (on a connection of its own, for reading only), the clock that places
// the running period, the dialogs, the regional settings, how a start day and a budget the
// user chooses are kept in the program's settings, and what its connection shares with the
// program's others (none: it keeps its own).
struct HistoryServices {
    QString hiveFile;
    Clock& clock;
    Dialogs& dialogs;
    RegionalSettings regional;
    std::function<void(int)> keepStartDay;
    // Keeps the budget per period the user set: none turns it off.
    std::function<void(std::optional<Currency>)> keepBudget;
    HiveSharing* hiveSharing = nullptr;
};

} // namespace dvx
