#include "statistics/fuel_totals.h"

#include "foundation/common/numbers.h"
#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

double Reach(double litres, double consumption) {
    return litres / consumption * 100;
}

} // namespace

double FuelTotals::Consumption() const {
    if (Measured())
        return SafeDiv(CycleLitres, CycleKm) * 100;
    return RefuelDistance > 0 && Litres > 0 ? SafeDiv(Litres, RefuelDistance) * 100 : 0;
}

void FuelTotals::offerPrice(const TStatCenaExtrem& price) {
    if (!price.Valid)
        return;
    if (!Cheapest.Valid || price.PricePerLitre < Cheapest.PricePerLitre)
        Cheapest = price;
    if (!Dearest.Valid || price.PricePerLitre > Dearest.PricePerLitre)
        Dearest = price;
}

void FuelTotals::add(const FuelTotals& other) {
    RefuelCount += other.RefuelCount;
    FullRefuelCount += other.FullRefuelCount;
    Litres += other.Litres;
    CycleLitres += other.CycleLitres;
    CycleKm += other.CycleKm;
    RefuelDistance += other.RefuelDistance;
    IntervalDaysSum += other.IntervalDaysSum;
    IntervalCount += other.IntervalCount;
    offerPrice(other.Cheapest);
    offerPrice(other.Dearest);
}

TankState::TankState(const std::vector<TCarEvent>& events) {
    for (const TCarEvent& event : events) {
        if (event.Kind == CarEventKind::OdometerExchange) {
            for (Start* start : {&lastFull_, &last_})
                start->shift += double(event.NewReading) - event.OldReading;
            continue;
        }
        last_ = {.odometer = event.Odometer, .litres = event.Litres};
        if (event.FullTank)
            lastFull_ = {.odometer = event.Odometer};
        else
            lastFull_.litres += event.Litres;
    }
}

int TankState::NextRefuelOdometer(const TAutoZaklad& vehicle, double consumption) const {
    const auto reading = [&](const Start& start, double litres) {
        return RoundHalfEven(start.odometer + start.shift + RoundHalfEven(Reach(litres, consumption)));
    };
    if (lastFull_.odometer > 0) {
        const bool hasReserve = vehicle.ReserveVolume > 0 && vehicle.TankVolume > vehicle.ReserveVolume;
        return reading(lastFull_, vehicle.TankVolume - (hasReserve ? vehicle.ReserveVolume : 0) + lastFull_.litres);
    }
    return last_.odometer > 0 && last_.litres > 0 ? reading(last_, last_.litres) : 0;
}

TStatSpotrebaPalivo FuelSection(const FuelTotals& totals, double fuelCost, double ratedConsumption) {
    TStatSpotrebaPalivo fuel{.RefuelCount = totals.RefuelCount,
                             .FullRefuelCount = totals.FullRefuelCount,
                             .Consumption = totals.Consumption(),
                             .Measured = totals.Measured(),
                             .RatedConsumption = ratedConsumption,
                             .PricePerLitre = SafeDiv(fuelCost, totals.Litres),
                             .Cheapest = totals.Cheapest,
                             .Dearest = totals.Dearest,
                             .Litres = totals.Litres};
    if (fuel.Consumption > 0)
        fuel.ConsumptionLitres = fuel.Measured ? totals.CycleLitres : totals.Litres;
    fuel.HasComparison = fuel.Consumption > 0 && ratedConsumption > 0;
    if (fuel.HasComparison) {
        fuel.DiffToRated = fuel.Consumption - ratedConsumption;
        fuel.DiffToRatedPct = SafeDiv(fuel.DiffToRated, ratedConsumption) * 100;
    }
    return fuel;
}

void AddRanges(TStatSpotrebaPalivo& fuel, const TAutoZaklad& vehicle, const TankState& tank) {
    if (fuel.Consumption <= 0 || vehicle.TankVolume <= 0)
        return;
    fuel.RangeKm = Reach(vehicle.TankVolume, fuel.Consumption);
    fuel.ReserveRangeKm = Reach(std::max(0.0, vehicle.ReserveVolume), fuel.Consumption);
    fuel.NextRefuelOdometer = tank.NextRefuelOdometer(vehicle, fuel.Consumption);
    fuel.HasNextRefuel = fuel.NextRefuelOdometer > 0;
}

} // namespace karvon::stats
