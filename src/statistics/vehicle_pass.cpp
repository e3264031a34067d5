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

class VehiclePass {
public:
    VehiclePass(db::Transaction& tx, const TAutoZaklad& vehicle, const TStatParams& params, Breakdown* breakdown)
        : tx_(tx), vehicle_(vehicle), params_(params), breakdown_(breakdown),
          exchanges_(LoadOdometerExchanges(tx, vehicle.Id)) {}

    TAutoVypocet run() {
        if (!vehicle_.isTrailer())
            refuellings_ = LoadRefuellings(tx_, vehicle_.Id);
        const TConsumptionCalculator calculator =
            CalculateConsumption({refuellings_.value_or(std::vector<TCarEvent>()), exchanges_});
        calc_.Tank = TankState(calculator.Events);
        // Drivers with equal distances are listed as they were met: on trips first.
        if (breakdown_)
            countTripsAndTyres();
        countRefuellings(calculator.Stats);
        if (!breakdown_ && !distanceIsRefuelled())
            countTrips(loadCountedTrips());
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

    std::vector<Trip> loadCountedTrips() const { return LoadTrips(tx_, vehicle_.Id, params_.Range, params_.TripKind); }

    void countTripsAndTyres() {
        const std::vector<Trip> trips = loadCountedTrips();
        countTrips(trips);
        TyreTimeline timeline(tx_, vehicle_.Id, exchanges_, refuellings_ ? &*refuellings_ : nullptr);
        if (timeline.isEmpty())
            return;
        timeline.addTrips(params_.TripKind == StatTripKind::All
                              ? trips
                              : LoadTrips(tx_, vehicle_.Id, params_.Range, StatTripKind::All));
        if (params_.Range)
            timeline.addTrips(LoadTripsAroundPeriod(tx_, vehicle_.Id, *params_.Range));
        timeline.ComputeTyreUsage(params_, breakdown_->tyres);
    }

    void countTrips(const std::vector<Trip>& trips) {
        for (const Trip& trip : trips) {
            const double distance = ContinuousDistance(trip.start, trip.end, exchanges_);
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
        for (const Expense& expense : LoadExpenses(tx_, vehicle_.Id, params_)) {
            noteRecord(expense.date);
            (expense.forRepair ? calc_.RepairCosts : calc_.OtherCosts) += expense.amount;
            if (breakdown_)
                breakdown_->addExpense(expense);
        }
        for (const Income& income : LoadIncomes(tx_, vehicle_.Id, params_.Range)) {
            noteRecord(income.date);
            calc_.Incomes += income.amount;
            if (breakdown_)
                breakdown_->addIncome(income);
        }
        calc_.RepairCount = CountRepairs(tx_, vehicle_.Id, params_.Range);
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

    db::Transaction& tx_;
    const TAutoZaklad& vehicle_;
    const TStatParams& params_;
    Breakdown* breakdown_;
    const std::vector<TVymenaTachoVstup> exchanges_;
    /// Nothing for a trailer, which has no fuel figures.
    std::optional<std::vector<TCarEvent>> refuellings_;
    TAutoVypocet calc_;
    QDate lastRefuelDay_;
};

} // namespace

TAutoVypocet ComputeVehicle(db::Transaction& tx, const TAutoZaklad& vehicle, const TStatParams& params,
                            Breakdown* breakdown) {
    return VehiclePass(tx, vehicle, params, breakdown).run();
}

} // namespace karvon::stats
