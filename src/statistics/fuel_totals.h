#pragma once

#include "foundation/vehicle_rules/consumption_calculator.h"
#include "statistics/result.h"

namespace karvon::stats {

/// The sums over counted refuellings, of one vehicle or of several.
struct FuelTotals {
    int RefuelCount = 0;
    int FullRefuelCount = 0;
    double Litres = 0;
    double CycleLitres = 0; ///< Of the cycles from full tank to full tank that a counted refuelling closes.
    double CycleKm = 0;
    double RefuelDistance = 0;
    double IntervalDaysSum = 0;
    int IntervalCount = 0;
    TStatCenaExtrem Cheapest;
    TStatCenaExtrem Dearest;

    bool Measured() const { return CycleKm > 0 && CycleLitres > 0; }
    /// From the closed cycles; without one, estimated from all litres.
    double Consumption() const;

    /// Of equal prices the first stays.
    void offerPrice(const TStatCenaExtrem& price);
    void add(const FuelTotals& other);
};

/// Where the latest refuellings leave the tank, whatever the period.
class TankState {
public:
    TankState() = default;
    /// The calculator's events, in its order.
    explicit TankState(const std::vector<TCarEvent>& events);

    /// What the present odometer will show when the reserve is reached; 0 when it cannot be told.
    int NextRefuelOdometer(const TAutoZaklad& vehicle, double consumption) const;

private:
    /// A refuelling to count from.
    struct Start {
        int odometer = 0;
        double shift = 0; ///< By the odometer exchanges since.
        double litres = 0;
    };

    Start lastFull_; ///< With the litres added after it.
    Start last_;
};

/// The fuel section without the figures that only a single vehicle has.
TStatSpotrebaPalivo FuelSection(const FuelTotals& totals, double fuelCost, double ratedConsumption);

void AddRanges(TStatSpotrebaPalivo& fuel, const TAutoZaklad& vehicle, const TankState& tank);

} // namespace karvon::stats
