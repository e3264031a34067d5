/*
 * Turns one vehicle's records into its totals in two steps. ReadVehicleRecords fetches what the
 * request needs, and ComputeVehicle then counts it in a single VehiclePass without a transaction.
 * Refuellings yield consumption, fuel costs and a distance; trips yield a second distance that is
 * used when the first is absent or does not apply. With a breakdown the same records are also
 * passed on one by one as they are counted.
 */
#include "statistics/vehicle_pass.h"

#include "foundation/vehicle_rules/odometer_exchange.h"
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
    // Must agree with VehiclePass::distanceIsRefuelled, which decides the same from the counted
    // sum. If this said yes where the pass says no, the pass would fall back on trips that were
    // never read.
    return params.tripKind == StatTripKind::All && std::ranges::any_of(rows, [&](const TRefuelStat& row) {
               return row.distance > 0 && params.inPeriod(row.date) &&
                      (params.fuelId <= 0 || row.fuelId == params.fuelId);
           });
}

class VehiclePass {
public:
    VehiclePass(VehicleRecords records, const TAutoZaklad& vehicle, const TStatParams& params, Breakdown* breakdown)
        : records_(std::move(records)), vehicle_(vehicle), params_(params), breakdown_(breakdown) {}

    TAutoVypocet run() {
        // Taken before the records are counted; it rests on all consumption events, whatever the
        // period.
        calc_.tank = TankState(records_.consumption.events);
        // Drivers with equal distances are listed as they were met: on trips first.
        if (breakdown_)
            countTripsAndTyres();
        countRefuellings(records_.consumption.stats);
        // Comes after the refuellings, because distanceIsRefuelled reads the sum they leave. With
        // a breakdown the trips are already counted, and counting them here would double them.
        if (!breakdown_ && !distanceIsRefuelled())
            countTrips(records_.trips);
        countFinances();
        chooseDistance();
        return calc_;
    }

private:
    void noteRecord(QDate date) {
        calc_.hasData = true;
        calc_.extendDateSpan(date);
    }

    // Needs the rows in the order of time. Rows outside the period still feed the cycle, so one
    // that began before the period and ends within it counts whole.
    void countRefuellings(const TRefuelStatArray& rows) {
        std::optional<Cycle> cycle;
        for (const TRefuelStat& row : rows) {
            // A full tank without a reading ends no cycle: its litres belong to the one it lies in.
            const bool endsCycle = row.fullTank && IsKnownReading(row.odometer);
            // Nothing is gathered until a first full tank with a reading has been seen. The
            // closing row's litres belong to the cycle it ends: after a full tank, 200 km with 15
            // litres and then 400 km with 25 litres to full make 600 km on 40 litres.
            if (cycle)
                cycle = Cycle{cycle->km + row.distance, cycle->litres + row.litres};
            if (params_.inPeriod(row.date) && (params_.fuelId <= 0 || row.fuelId == params_.fuelId)) {
                countRefuelling(row);
                if (cycle && endsCycle)
                    closeCycle(row, *cycle);
            }
            // Starts anew even when the row itself was not counted, or the next cycle would reach
            // too far back.
            if (endsCycle)
                cycle = Cycle();
        }
    }

    void countRefuelling(const TRefuelStat& row) {
        noteRecord(row.date);
        FuelTotals& fuel = calc_.fuel;
        ++fuel.refuelCount;
        fuel.fullRefuelCount += row.fullTank;
        fuel.litres += row.litres;
        // A negative distance adds nothing instead of shortening the sum.
        fuel.refuelDistance += std::max(0, row.distance);
        // The first counted refuelling gives no interval. Refuellings on days 1, 11 and 31 give
        // two, with a sum of 30 days.
        if (const QDate previous = std::exchange(lastRefuelDay_, row.date); previous.isValid()) {
            fuel.intervalDaysSum += static_cast<double>(previous.daysTo(row.date));
            ++fuel.intervalCount;
        }
        const double amount = VatModeAmount(row.totalPrice, row.priceWithoutVat, row.vatRate, params_.withoutVat);
        calc_.fuelCost += amount;
        if (!breakdown_)
            return;
        breakdown_->addRefuelling(row, amount);
        // The amount already follows the VAT mode, so 1600 for 40 litres gives 40. With next to no
        // litres the stored price per litre is converted instead, which avoids dividing by zero.
        const double price = row.litres > Negligible
                                 ? amount / row.litres
                                 : VatModeAmount(row.pricePerLitre, 0, row.vatRate, params_.withoutVat);
        if (price > Negligible) {
            fuel.offerPrice({true, price, row.date, breakdown_->stationName(row.stationId), vehicle_.name});
            breakdown_->addPrice({row.date, price, vehicle_.name});
        }
    }

    // Both sums grow together or not at all: litres without kilometres, or the reverse, would
    // distort the consumption drawn from them.
    void closeCycle(const TRefuelStat& row, Cycle cycle) {
        if (cycle.km <= 0 || cycle.litres <= 0)
            return;
        calc_.fuel.cycleKm += cycle.km;
        calc_.fuel.cycleLitres += cycle.litres;
        if (breakdown_ && row.consumption > 0)
            breakdown_->addConsumption({row.date, row.consumption, vehicle_.name});
    }

    void countTripsAndTyres() {
        countTrips(records_.trips);
        if (records_.tyres)
            records_.tyres->computeTyreUsage(params_, breakdown_->tyres);
    }

    void countTrips(const std::vector<Trip>& trips) {
        for (const Trip& trip : trips) {
            const double distance = ContinuousDistance(trip.start, trip.end, records_.exchanges);
            noteRecord(trip.start.day);
            ++calc_.tripCount;
            ++(trip.business ? calc_.businessTripCount : calc_.privateTripCount);
            calc_.tripDistance += distance;
            (trip.business ? calc_.businessDistance : calc_.privateDistance) += distance;
            calc_.minutesOnRoad += trip.minutes;
            calc_.travelAllowances += trip.allowance;
            if (breakdown_)
                breakdown_->addTrip(trip, distance);
        }
    }

    void countFinances() {
        for (const Expense& expense : records_.expenses) {
            noteRecord(expense.date);
            (expense.forRepair ? calc_.repairCosts : calc_.otherCosts) += expense.amount;
            if (breakdown_)
                breakdown_->addExpense(expense);
        }
        for (const Income& income : records_.incomes) {
            noteRecord(income.date);
            calc_.incomes += income.amount;
            if (breakdown_)
                breakdown_->addIncome(income);
        }
        // Repairs are only counted here, so they can make the vehicle count as having data without
        // extending the date span.
        calc_.repairCount = records_.repairCount;
        calc_.hasData |= calc_.repairCount > 0;
    }

    /// The odometer at the pump misses no journey, so it wins over the logbook unless a kind of trips is asked for.
    bool distanceIsRefuelled() const { return params_.tripKind == StatTripKind::All && calc_.fuel.refuelDistance > 0; }

    // With 1200 km from refuellings and 900 km in the logbook the result is 1200; asked for
    // business trips only, it is what the logbook gives. With neither, distance and source keep
    // their initial values.
    void chooseDistance() {
        if (distanceIsRefuelled()) {
            calc_.distance = calc_.fuel.refuelDistance;
            calc_.distanceSource = StatDistanceSource::Refuellings;
        } else if (calc_.tripDistance > 0) {
            calc_.distance = calc_.tripDistance;
            calc_.distanceSource = StatDistanceSource::Logbook;
        }
    }

    VehicleRecords records_;
    // Held by reference like the parameters: the pass must not outlive the call that runs it.
    const TAutoZaklad& vehicle_;
    const TStatParams& params_;
    // Null when the vehicle is only compared with others.
    Breakdown* breakdown_;
    TAutoVypocet calc_;
    QDate lastRefuelDay_;
};

} // namespace

VehicleRecords ReadVehicleRecords(db::Transaction& tx, const TAutoZaklad& vehicle, const TStatParams& params,
                                  bool brokenDown, int defaultVatRate) {
    VehicleRecords records;
    records.exchanges = LoadOdometerExchanges(tx, vehicle.id);
    // A trailer's refuellings stay unset instead of empty. The others are read without regard to
    // the period, because a cycle may begin before it.
    if (!vehicle.isTrailer())
        records.refuellings = LoadRefuellings(tx, vehicle.id, defaultVatRate);
    records.consumption =
        CalculateConsumption({records.refuellings.value_or(std::vector<TCarEvent>()), records.exchanges});
    if (brokenDown || !DistanceIsRefuelled(records.consumption.stats, params))
        records.trips = LoadTrips(tx, vehicle.id, params.range, params.tripKind);
    if (brokenDown) {
        TyreTimeline& timeline = records.tyres.emplace(tx, vehicle.id, records.exchanges,
                                                       records.refuellings ? &*records.refuellings : nullptr);
        if (timeline.isEmpty()) {
            // Without tyre changes there is nothing to attribute, and the trips needed only for
            // tyres are not read.
            records.tyres.reset();
        } else {
            // Tyres wear on trips of any kind, so a filter on the kind must not reach them. The
            // trips already read are reused when they are complete.
            timeline.addTrips(params.tripKind == StatTripKind::All
                                  ? records.trips
                                  : LoadTrips(tx, vehicle.id, params.range, StatTripKind::All));
            if (params.range)
                timeline.addTrips(LoadTripsAroundPeriod(tx, vehicle.id, *params.range));
        }
    }
    records.expenses = LoadExpenses(tx, vehicle.id, params, defaultVatRate);
    records.incomes = LoadIncomes(tx, vehicle.id, params.range);
    records.repairCount = CountRepairs(tx, vehicle.id, params.range);
    return records;
}

TAutoVypocet ComputeVehicle(VehicleRecords records, const TAutoZaklad& vehicle, const TStatParams& params,
                            Breakdown* breakdown) {
    return VehiclePass(std::move(records), vehicle, params, breakdown).run();
}

} // namespace karvon::stats
