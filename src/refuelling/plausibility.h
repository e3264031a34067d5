#pragma once

#include "foundation/vehicle_rules/vehicle_history.h"
#include "refuelling/refuelling.h"

namespace karvon {

/// What a vehicle's record says about its fuel; 0 where it says nothing.
struct FuelFacts {
    int tankVolume = 0;
    double statedConsumption = 0;
    double winterSurcharge = 0;
};

FuelFacts LoadFuelFacts(db::Transaction& tx, int vehicleId);

/// A difference in per cent with one decimal and its sign.
QString FormatSignedPercent(double percent);

/// Warnings about a price, range or consumption that looks like a typing error. `others` is the vehicle's history
/// without this refuelling.
QStringList CheckPlausibility(const Refuelling& refuelling, const FuelFacts& vehicle, const VehicleHistory& others);

} // namespace karvon
