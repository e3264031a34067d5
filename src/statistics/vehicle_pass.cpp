#include "statistics/vehicle_pass.h"

#include "statistics/arithmetic.h"
#include "statistics/tyre_usage.h"

namespace karvon::stats {
namespace {

/// The way from one full tank to the next.
struct Cycle {
    double km = 0;
    double litres = 0;
};

/// Whether the refuellings counted give a distance, which then wins over the logbook's unless a kind of trips is asked
/// for: the odometer at the pump misses no journey.
bool DistanceIsRefuelled(const TRefuelStatArray& rows, const TStatParams& params) {
    return params.TripKind == StatTripKind::All && std::ranges::any_of(rows, [&](const TRefuelStat& row) {
               return row.Distance > 0 && params.InPeriod(row.Date) &&
                      (params.FuelId <= 0 || row.FuelId == params.FuelId);
           });
}

class VehiclePass {
public:
    VehiclePass(VehicleRecords records, const TAutoZaklad& vehicle, const TStatParams& params, Breakdown* breakdown)
        : records_(std::move(records)), vehicle_(vehicle), params_(params), breakdown_(breakdown) {}

    TAutoVypocet run() {
        calc_.Tank = TankState(records_.consumption.Events);
        // Drivers with equal distances are listed as they were met: on trips first.
        if (breakdown_)
            countTripsAndTyres();
        countRefuellings(records_.consumption.Stats);
        if (!breakdown_ && !distanceIsRefuelled())
            countTrips(records_.trips);
        countFinances();
        chooseDistance();
        return calc_;
    }

private:
    void noteRecord(QDate date) {
        calc_.HasData = true;
        calc_.ExtendDateSpan(date);
    }

    void countRefuellings(const TRefuelStatArray& rows) {
        std::optional<Cycle> cycle;
        for (const TRefuelStat& row : rows) {
            if (cycle)
                cycle = Cycle{cycle->km + row.Distance, cycle->litres + row.Litres};
            if (params_.InPeriod(row.Date) && (params_.FuelId <= 0 || row.FuelId == params_.FuelId)) {
                countRefuelling(row);
                if (cycle && row.FullTank)
                    closeCycle(row, *cycle);
            }
            if (row.FullTank)
                cycle = Cycle();
        }
    }

    void countRefuelling(const TRefuelStat& row) {
        noteRecord(row.Date);
        FuelTotals& fuel = calc_.Fuel;
        ++fuel.RefuelCount;
        fuel.FullRefuelCount += row.FullTank;
        fuel.Litres += row.Litres;
        fuel.RefuelDistance += std::max(0, row.Distance);
        if (const QDate previous = std::exchange(lastRefuelDay_, row.Date); previous.isValid()) {
            fuel.IntervalDaysSum += static_cast<double>(previous.daysTo(row.Date));
            ++fuel.IntervalCount;
        }
        const double amount = VatModeAmount(row.TotalPrice, row.PriceWithoutVat, row.VatRate, params_.WithoutVat);
        calc_.FuelCost += amount;
        if (!breakdown_)
            return;
        breakdown_->addRefuelling(row, amount);
        const double price = row.Litres > Negligible
                                 ? amount / row.Litres
                                 : VatModeAmount(row.PricePerLitre, 0, row.VatRate, params_.WithoutVat);
        if (price > Negligible) {
            fuel.offerPrice({true, price, row.Date, breakdown_->stationName(row.StationId), vehicle_.Name});
            breakdown_->addPrice({row.Date, price, vehicle_.Name});
        }
    }

    void closeCycle(const TRefuelStat& row, Cycle cycle) {
        if (cycle.km <= 0 || cycle.litres <= 0)
            return;
        calc_.Fuel.CycleKm += cycle.km;
        calc_.Fuel.CycleLitres += cycle.litres;
        if (breakdown_ && row.Consumption > 0)
            breakdown_->addConsumption({row.Date, row.Consumption, vehicle_.Name});
    }

    void countTripsAndTyres() {
        countTrips(records_.trips);
        if (records_.tyres)
            records_.tyres->ComputeTyreUsage(params_, breakdown_->tyres);
    }

    void countTrips(const std::vector<Trip>& trips) {
        for (const Trip& trip : trips) {
            const double distance = ContinuousDistance(trip.start, trip.end, records_.exchanges);
            noteRecord(trip.start.day);
            ++calc_.TripCount;
            ++(trip.business ? calc_.BusinessTripCount : calc_.PrivateTripCount);
            calc_.TripDistance += distance;
            (trip.business ? calc_.BusinessDistance : calc_.PrivateDistance) += distance;
            calc_.MinutesOnRoad += trip.minutes;
            calc_.TravelAllowances += trip.allowance;
            if (breakdown_)
                breakdown_->addTrip(trip, distance);
        }
    }

    void countFinances() {
        for (const Expense& expense : records_.expenses) {
            noteRecord(expense.date);
            (expense.forRepair ? calc_.RepairCosts : calc_.OtherCosts) += expense.amount;
            if (breakdown_)
                breakdown_->addExpense(expense);
        }
        for (const Income& income : records_.incomes) {
            noteRecord(income.date);
            calc_.Incomes += income.amount;
            if (breakdown_)
                breakdown_->addIncome(income);
        }
        calc_.RepairCount = records_.repairCount;
        calc_.HasData |= calc_.RepairCount > 0;
    }

    /// The odometer at the pump misses no journey, so it wins over the logbook unless a kind of trips is asked for.
    bool distanceIsRefuelled() const { return params_.TripKind == StatTripKind::All && calc_.Fuel.RefuelDistance > 0; }

    void chooseDistance() {
        if (distanceIsRefuelled()) {
            calc_.Distance = calc_.Fuel.RefuelDistance;
            calc_.DistanceSource = StatDistanceSource::Refuellings;
        } else if (calc_.TripDistance > 0) {
            calc_.Distance = calc_.TripDistance;
            calc_.DistanceSource = StatDistanceSource::Logbook;
        }
    }

    VehicleRecords records_;
    const TAutoZaklad& vehicle_;
    const TStatParams& params_;
    Breakdown* breakdown_;
    TAutoVypocet calc_;
    QDate lastRefuelDay_;
};

} // namespace

VehicleRecords ReadVehicleRecords(db::Transaction& tx, const TAutoZaklad& vehicle, const TStatParams& params,
                                  bool brokenDown, int defaultVatRate) {
    VehicleRecords records;
    records.exchanges = LoadOdometerExchanges(tx, vehicle.Id);
    if (!vehicle.isTrailer())
        records.refuellings = LoadRefuellings(tx, vehicle.Id, defaultVatRate);
    records.consumption =
        CalculateConsumption({records.refuellings.value_or(std::vector<TCarEvent>()), records.exchanges});
    if (brokenDown || !DistanceIsRefuelled(records.consumption.Stats, params))
        records.trips = LoadTrips(tx, vehicle.Id, params.Range, params.TripKind);
    if (brokenDown) {
        TyreTimeline& timeline = records.tyres.emplace(tx, vehicle.Id, records.exchanges,
                                                       records.refuellings ? &*records.refuellings : nullptr);
        if (timeline.isEmpty()) {
            records.tyres.reset();
        } else {
            timeline.addTrips(params.TripKind == StatTripKind::All
                                  ? records.trips
                                  : LoadTrips(tx, vehicle.Id, params.Range, StatTripKind::All));
            if (params.Range)
                timeline.addTrips(LoadTripsAroundPeriod(tx, vehicle.Id, *params.Range));
        }
    }
    records.expenses = LoadExpenses(tx, vehicle.Id, params, defaultVatRate);
    records.incomes = LoadIncomes(tx, vehicle.Id, params.Range);
    records.repairCount = CountRepairs(tx, vehicle.Id, params.Range);
    return records;
}

TAutoVypocet ComputeVehicle(VehicleRecords records, const TAutoZaklad& vehicle, const TStatParams& params,
                            Breakdown* breakdown) {
    return VehiclePass(std::move(records), vehicle, params, breakdown).run();
}

} // namespace karvon::stats
