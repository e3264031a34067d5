#pragma once

#include "foundation/common/period.h"
#include "reconstruction/vehicle_records.h"

// What the odometer showed at the ends of a period, as far as the records tell.
namespace karvon {

/// The first odometer exchange within the period.
std::optional<TVymenaTachoVstup> ExchangeWithin(const VehicleRecords& records, DateRange period);

/// The last reading before the period, or the first one in it when there is none. With `onlyIfRecent` the first one is
/// also taken when the earlier reading is old, or so much lower that the way between cannot belong to the period.
int FindStartOdometer(const VehicleRecords& records, DateRange period, bool onlyIfRecent);

int FindEndOdometer(const VehicleRecords& records, DateRange period, int startOdometer);

/// The lowest of the readings that come next after the period.
std::optional<DatedReading> FindNextOdometer(const VehicleRecords& records, DateRange period);

} // namespace karvon
