/*
 * Sums refuellings into a consumption and predicts how far the tank will last. FuelTotals holds
 * plain sums that can be merged, so one vehicle and several use the same arithmetic. FuelSection
 * turns the sums into result figures, and AddRanges has to follow it, because the ranges need the
 * consumption set there. TankState replays the events in order to find the refuelling from which
 * the prediction counts.
 */
#include "statistics/fuel_totals.h"

#include "foundation/common/numbers.h"
#include "foundation/vehicle_rules/odometer_exchange.h"
#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

// Consumption is per 100 km, so 50 litres at 6.25 reach 800 km. It must not be zero; AddRanges
// returns early for such values.
double Reach(double litres, double consumption) {
    return litres / consumption * 100;
}

} // namespace

double FuelTotals::consumption() const {
    if (measured())
        return SafeDiv(cycleLitres, cycleKm) * 100;
    return refuelDistance > 0 && litres > 0 ? SafeDiv(litres, refuelDistance) * 100 : 0;
}

void FuelTotals::offerPrice(const TStatCenaExtrem& price) {
    if (!price.valid)
        return;
    // Two separate tests, since the first valid price has to become both the cheapest and the
    // dearest.
    if (!cheapest.valid || price.pricePerLitre < cheapest.pricePerLitre)
        cheapest = price;
    if (!dearest.valid || price.pricePerLitre > dearest.pricePerLitre)
        dearest = price;
}

// Summing litres and kilometres weights the consumption by distance: 60 l over 1000 km and 10 l
// over 100 km give 70 / 1100 * 100 = 6.36, not 8, the mean of 6 and 10.
void FuelTotals::add(const FuelTotals& other) {
    refuelCount += other.refuelCount;
    fullRefuelCount += other.fullRefuelCount;
    litres += other.litres;
    cycleLitres += other.cycleLitres;
    cycleKm += other.cycleKm;
    refuelDistance += other.refuelDistance;
    intervalDaysSum += other.intervalDaysSum;
    intervalCount += other.intervalCount;
    offerPrice(other.cheapest);
    offerPrice(other.dearest);
}

TankState::TankState(const std::vector<TCarEvent>& events) {
    for (const TCarEvent& event : events) {
        if (event.kind == CarEventKind::OdometerExchange) {
            // Moves both starts onto the new odometer's scale. A full tank at 149500 that reaches
            // 1000 km, with an exchange from 150000 to 20, gives 149500 - 149980 + 1000 = 520.
            for (Start* start : {&lastFull_, &last_})
                start->shift += double(event.newReading) - event.oldReading;
            continue;
        }
        if (!IsKnownReading(event.odometer)) {
            // Lies somewhere since the last known reading: more fuel to go on from there.
            last_.litres += event.litres;
            lastFull_.litres += event.litres;
            continue;
        }
        // The new start has a shift of 0, so exchanges before this reading no longer count.
        last_ = {.odometer = event.odometer, .litres = event.litres};
        // After a full tank the level is known from the tank volume, so the litres start at 0 and
        // collect only later partial refuellings.
        if (event.fullTank)
            lastFull_ = {.odometer = event.odometer};
        else
            lastFull_.litres += event.litres;
    }
}

int TankState::nextRefuelOdometer(const TAutoZaklad& vehicle, double consumption) const {
    const auto reading = [&](const Start& start, double litres) {
        return RoundHalfEven(start.odometer + start.shift + RoundHalfEven(Reach(litres, consumption)));
    };
    if (lastFull_.odometer > 0) {
        // A reserve as large as the tank is ignored, as it would leave nothing to drive on. With a
        // tank of 50, a reserve of 5 and 20 litres added later, 65 litres count.
        const bool hasReserve = vehicle.reserveVolume > 0 && vehicle.tankVolume > vehicle.reserveVolume;
        return reading(lastFull_, vehicle.tankVolume - (hasReserve ? vehicle.reserveVolume : 0) + lastFull_.litres);
    }
    return last_.odometer > 0 && last_.litres > 0 ? reading(last_, last_.litres) : 0;
}

TStatSpotrebaPalivo FuelSection(const FuelTotals& totals, double fuelCost, double ratedConsumption) {
    TStatSpotrebaPalivo fuel{.refuelCount = totals.refuelCount,
                             .fullRefuelCount = totals.fullRefuelCount,
                             .consumption = totals.consumption(),
                             .measured = totals.measured(),
                             .ratedConsumption = ratedConsumption,
                             .pricePerLitre = SafeDiv(fuelCost, totals.litres),
                             .cheapest = totals.cheapest,
                             .dearest = totals.dearest,
                             .litres = totals.litres};
    // Keeps the litres on the same basis as the consumption: those of the closed cycles if
    // measured, otherwise all of them.
    if (fuel.consumption > 0)
        fuel.consumptionLitres = fuel.measured ? totals.cycleLitres : totals.litres;
    fuel.hasComparison = fuel.consumption > 0 && ratedConsumption > 0;
    if (fuel.hasComparison) {
        fuel.diffToRated = fuel.consumption - ratedConsumption;
        fuel.diffToRatedPct = SafeDiv(fuel.diffToRated, ratedConsumption) * 100;
    }
    return fuel;
}

void AddRanges(TStatSpotrebaPalivo& fuel, const TAutoZaklad& vehicle, const TankState& tank) {
    if (fuel.consumption <= 0 || vehicle.tankVolume <= 0)
        return;
    fuel.rangeKm = Reach(vehicle.tankVolume, fuel.consumption);
    fuel.reserveRangeKm = Reach(std::max(0.0, vehicle.reserveVolume), fuel.consumption);
    fuel.nextRefuelOdometer = tank.nextRefuelOdometer(vehicle, fuel.consumption);
    fuel.hasNextRefuel = fuel.nextRefuelOdometer > 0;
}

} // namespace karvon::stats
