#pragma once

#include "foundation/vehicle_rules/consumption_calculator.h"
#include "foundation/vehicle_rules/odometer.h"

namespace karvon {

/// Everything that a vehicle's consumption is worked out from. A caller may add, drop or complete refuellings before
/// it calculates, such as the one being edited.
struct VehicleHistory {
    std::vector<TCarEvent> refuellings; ///< By day, reading and id. A value that is not stored is 0.
    std::vector<TVymenaTachoVstup> exchanges;
};

/// By day, reading and id; a VAT rate that is not stored reads as `missingVatRate`.
std::vector<TCarEvent> LoadRefuellingEvents(db::Transaction& transaction, int vehicleId, int missingVatRate = 0);

VehicleHistory LoadVehicleHistory(db::Transaction& transaction, int vehicleId);

/// A calculator that has been fed the history, and has sorted and calculated it.
TConsumptionCalculator CalculateConsumption(VehicleHistory history);

} // namespace karvon
