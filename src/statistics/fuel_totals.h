#pragma once

#include "foundation/vehicle_rules/consumption_calculator.h"
#include "statistics/result.h"

namespace karvon::stats {

/// The sums over counted refuellings, of one vehicle or of several.
struct FuelTotals {
    int refuelCount = 0;
    int fullRefuelCount = 0;
    double litres = 0;
    double cycleLitres = 0; ///< Of the cycles from full tank to full tank that a counted refuelling closes.
    double cycleKm = 0;
    double refuelDistance = 0;
    double intervalDaysSum = 0;
    int intervalCount = 0;
    TStatCenaExtrem cheapest;
    TStatCenaExtrem dearest;

    bool measured() const { return cycleKm > 0 && cycleLitres > 0; }
    /// From the closed cycles; without one, estimated from all litres.
    double consumption() const;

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
    int nextRefuelOdometer(const TAutoZaklad& vehicle, double consumption) const;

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
