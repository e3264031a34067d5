#pragma once

#include "statistics/breakdown.h"
#include "statistics/fuel_totals.h"

namespace karvon::stats {

/// One vehicle's totals over the period.
struct TAutoVypocet : StatTotals {
    bool HasData = false; ///< At least one record counted.
    FuelTotals Fuel;
    TankState Tank;
};

/// Goes through a vehicle's records and adds them to the breakdown. Without a breakdown the vehicle is only compared
/// with others: its costs, consumption and distance are right, but its trips may not have been read.
TAutoVypocet ComputeVehicle(db::Transaction& tx, const TAutoZaklad& vehicle, const TStatParams& params,
                            Breakdown* breakdown);

} // namespace karvon::stats
