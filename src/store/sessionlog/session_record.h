#pragma once

#include "base/date_time.h"
#include "metering/currency.h"
#include "metering/periods/period_session.h"

#include <QString>
#include <cstdint>

namespace dvx {

// One finished session as it is stored: its seconds, and the texts that the user's locale gave
// its start, stop and charge when it was recorded.
struct SessionRecord {
    std::int32_t callTime = 0;
    QString sessionStart;
    QString sessionStop;
    QString callCharges;
    QString connectionName;
    QString number;
    QString description;

    bool operator==(const SessionRecord&) const = default;
};

// A stored record read back whole: its start and stop as moments, its seconds, its charge as
// the list reads it, and the record's name.
struct HistorySession {
    QString record;
    DateTime start = 0;
    DateTime stop = 0;
    std::int32_t seconds = 0;
    Currency cost;
    QString connection;
    QString description;

    PeriodSession forPeriods() const { return {start, seconds, cost}; }
};

} // namespace dvx
