/*
 * Reads the billing period's start day from the product key's DWORD.
 */
#include "store/settings/period_start_day.h"

#include "metering/periods/billing_period.h"
#include "store/settings/store_keys.h"

namespace dvx {

const QString kPeriodStartDayValue = QStringLiteral("PeriodStartDay");

int ReadPeriodStartDay(Hive& hive) {
    return ReadStoredPeriodStartDay(hive).day;
}

StoredPeriodStartDay ReadStoredPeriodStartDay(Hive& hive) {
    RegValue value;
    // A missing value counts as valid, so only a wrongly typed or out-of-range value is reported
    // invalid.
    if (hive.readValue(kProductKey, kPeriodStartDayValue, value) != Hive::Lookup::found)
        return {kDefaultPeriodStartDay, true};
    if (value.isDword() && IsPeriodStartDay(value.dword))
        return {value.dword, true};
    return {kDefaultPeriodStartDay, false};
}

} // namespace dvx
