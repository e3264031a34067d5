/*
 * Estimates the odometer reading after a route, and the fuel left in the tank from the average
 * consumption, the latest trip's end reading and the refuellings. EstimateTank returns early, with
 * litres and range unset, as soon as a figure it needs is missing.
 */
#include "trips/trip_estimates.h"

#include "foundation/common/numbers.h"
#include "foundation/vehicle_rules/odometer_exchange.h"
#include "refuelling/plausibility.h"

namespace karvon {

int ReadingAfterRoute(int start, double km) {
    // A route of 0.3 km rounds to 0 but still adds 1. The sum is made in 64 bits and then clamped,
    // so it cannot overflow.
    return ClampToInt(qint64{start} + std::max(RoundHalfEven(km), km > 0 ? 1 : 0));
}

TankEstimate EstimateTank(db::Transaction& tx, int vehicleId) {
    const VehicleHistory history = LoadVehicleHistory(tx, vehicleId);
    TankEstimate estimate{.tankVolumeKnown = LoadFuelFacts(tx, vehicleId).tankVolume > 0,
                          .averageConsumption = CalculateConsumption(history).averageConsumption};
    const int reading =
        tx.scalar<int>("SELECT FIRST 1 tachometr_cil FROM jizdy WHERE aid = :aid ORDER BY datum_prijezdu DESC",
                       {{"aid", vehicleId}})
            .value_or(0);
    if (reading <= 0 || estimate.averageConsumption <= 0)
        return estimate;

    // From the last refuelling that has a reading, with what was filled since without one.
    double filled = 0;
    auto last = history.refuellings.rbegin();
    for (; last != history.refuellings.rend() && !IsKnownReading(last->odometer); ++last)
        filled += last->litres;
    if (last == history.refuellings.rend())
        return estimate;
    // With 40 l filled at 10000, 5 l since, a reading of 10300 and an average of 6, 18 l are
    // burnt, 27 l remain and the range is 450.
    const double burnt = std::max(reading - last->odometer, 0) * estimate.averageConsumption / 100;
    estimate.litres = std::max(last->litres + filled - burnt, 0.0);
    estimate.range = *estimate.litres * 100 / estimate.averageConsumption;
    return estimate;
}

} // namespace karvon
