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

/// Brings refuellings that `LoadRefuellingEvents` gave up to date with the stored ones, reading only those of the ids:
/// added, changed or deleted. The result equals loading them anew.
void UpdateRefuellingEvents(db::Transaction& transaction, int vehicleId, const std::vector<int>& ids,
                            std::vector<TCarEvent>& refuellings, int missingVatRate = 0);

/// Hands the vehicle's refuellings that meet an SQL condition to `take`, in the order that may end the condition, until
/// it returns false.
void ReadRefuellingEvents(db::Transaction& transaction, int vehicleId, const QString& condition,
                          const db::Parameters& parameters, const std::function<bool(TCarEvent)>& take);

/// The order of a history's refuellings.
std::tuple<QDate, int, int> HistoryOrder(const TCarEvent& event);

VehicleHistory LoadVehicleHistory(db::Transaction& transaction, int vehicleId);

/// A calculator that has been fed the history, and has sorted and calculated it.
TConsumptionCalculator CalculateConsumption(VehicleHistory history);

} // namespace karvon
