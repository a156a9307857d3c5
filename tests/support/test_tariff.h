#pragma once

#include "metering/currency.h"
#include "metering/tariff.h"

namespace dvx::test {

// The tariff the recording tests price their calls with: 3.5p a minute at peak times, 1p
// off-peak (18:00 to 08:00), 2p at weekends (Friday 18:00 to Monday 08:00), at least 5p a call.
inline Tariff RecordingTariff() {
    Tariff tariff;
    tariff.peakRate = Currency::fromRaw(350);
    tariff.offPeakRate = Currency::fromRaw(100);
    tariff.weekendRate = Currency::fromRaw(200);
    tariff.minimumCharge = Currency::fromRaw(500);
    tariff.offPeakStart = 18.0 / 24;
    tariff.offPeakEnd = 8.0 / 24;
    tariff.weekendStart = 18.0 / 24;
    tariff.weekendEnd = 8.0 / 24;
    return tariff;
}

} // namespace dvx::test
