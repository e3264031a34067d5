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

/// Says how far a price for one `unit` lies from the usual one.
QString PriceAnomalyText(double price, double usual, const QString& unit);

/// A span that is too short or too small says nothing about consumption.
bool IsTellingSpan(int distance, double litres);

/// The lowest consumption that the vehicle can be believed to reach, by the stated one and its telling spans; 0 when
/// nothing is known.
double BestConsumption(const TConsumptionCalculator& calculator, double stated,
                       const std::function<bool(const TRefuelStat&)>& isTelling);

/// Warnings about a price, range or consumption that looks like a typing error. `others` is the vehicle's history
/// without this refuelling.
QStringList CheckPlausibility(const Refuelling& refuelling, const FuelFacts& vehicle, const VehicleHistory& others);

} // namespace karvon
