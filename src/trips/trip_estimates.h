#pragma once

#include "foundation/db/transaction.h"

// The figures that the trip editor offers beside what the user types.
namespace karvon {

/// The reading after a route of so many kilometres; even the shortest route moves it.
int ReadingAfterRoute(int start, double km);

/// What is left of the latest refuelling at the end of the latest trip.
struct TankEstimate {
    bool tankVolumeKnown = false;
    double averageConsumption = 0;
    std::optional<double> litres; ///< Nothing without a trip or an average.
    std::optional<double> range;
};

TankEstimate EstimateTank(db::Transaction& tx, int vehicleId);

} // namespace karvon
