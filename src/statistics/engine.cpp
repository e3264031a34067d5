/*
 * Computes the statistics of one vehicle or the whole fleet within a single transaction. A
 * Computation first decides which vehicles count and hands them to RecordsAhead, then takes their
 * records in the same order and computes each vehicle once. Every vehicle computed may add a
 * comparison row, but only those in scope add to the totals and the breakdown. When all are
 * visited, the describing steps fill in the remaining sections, some of which rely on earlier
 * ones.
 */
#include "statistics/engine.h"

#include "foundation/common/clock.h"
#include "foundation/common/exchange_sort.h"
#include "foundation/common/numbers.h"
#include "registers/lookups.h"
#include "statistics/arithmetic.h"
#include "statistics/records_ahead.h"
#include "statistics/watched_inspections.h"

namespace karvon {
namespace {

using namespace stats;

TStatSrovnaniVozidloItem ComparisonRow(const TAutoZaklad& vehicle, const TAutoVypocet& calc) {
    return {.vehicleId = vehicle.id,
            .name = vehicle.name,
            .plate = vehicle.plate,
            .vehicleTypeId = vehicle.vehicleTypeId,
            .isTrailer = vehicle.isTrailer(),
            .decommissioned = vehicle.decommissioned,
            .consumption = calc.fuel.consumption(),
            .costPerKm = SafeDiv(calc.operatingCosts(), calc.distance),
            .operatingCosts = calc.operatingCosts(),
            .fuelCost = calc.fuelCost,
            .otherCosts = calc.otherCosts,
            .repairCosts = calc.repairCosts,
            .distance = calc.distance,
            .refuelCount = calc.fuel.refuelCount};
}

TStatVozidloInfo FleetInfo(const std::vector<TAutoZaklad>& vehicles) {
    TStatVozidloInfo fleet;
    fleet.isFleet = true;
    fleet.vehicleCount = static_cast<int>(vehicles.size());
    double ratedSum = 0;
    int ratedCount = 0;
    for (const TAutoZaklad& vehicle : vehicles) {
        fleet.purchasePrice += vehicle.purchasePrice;
        // The purchase price above includes trailers, but the rated consumption is a plain average
        // over the vehicles that have one: ratings of 6, 8 and 0 give 7.
        if (!vehicle.isTrailer() && vehicle.ratedConsumption > 0) {
            ratedSum += vehicle.ratedConsumption;
            ++ratedCount;
        }
    }
    fleet.ratedConsumption = SafeDiv(ratedSum, ratedCount);
    return fleet;
}

/// A period that is still running counts up to today, or up to its last record when that lies ahead.
int ElapsedDays(const TStatVysledek& result) {
    const QDate today = Today();
    // Without records lastDate is invalid and orders before any valid date, so today wins.
    const QDate latest = std::max(today, result.lastDate);
    DateRange days = result.params.range.value_or(DateRange{result.firstDate, latest});
    // With a range of a whole common year and today 10 March, 69 days count; a record dated 20
    // March makes it 79. A range that does not contain today counts in full.
    if (days.contains(today))
        days.to = std::min(days.to, latest);
    // Both end days count, hence the 1 added. The result is never below 1, so it can serve as a
    // divisor.
    return std::max(1, ClampToInt(days.from.daysTo(days.to) + 1));
}

void MeasurePeriod(TStatVysledek& result) {
    constexpr float daysPerMonth = 30.4375F;
    // This has to come before the dates are filled in below. Otherwise the end of the range would
    // pass for the last record, and a running period would count to its end.
    result.days = ElapsedDays(result);
    // A period shorter than a month counts as one, so costs of 700 in a week stay 700 per month
    // instead of being projected to about 3000.
    result.months = std::max(1.0F, static_cast<float>(result.days) / daysPerMonth);
    if (const auto& range = result.params.range; range && !result.firstDate.isValid()) {
        result.firstDate = range->from;
        result.lastDate = range->to;
    }
}

// Needs the days and months from MeasurePeriod and the vehicle from describeVehicles, so it runs
// after both.
void DeriveRatios(TStatVysledek& result) {
    const double costs = result.operatingCosts();
    result.purchasePrice = result.vehicle.purchasePrice;
    result.costsWithPurchase = costs + result.purchasePrice;
    result.balance = result.incomes - costs;
    result.fuelCostPerKm = SafeDiv(result.fuelCost, result.distance);
    result.operatingCostPerKm = SafeDiv(costs, result.distance);
    result.costWithPurchasePerKm = SafeDiv(result.costsWithPurchase, result.distance);
    result.operatingCostPerMonth = SafeDiv(costs, result.months);
    result.businessSharePct = SafeDiv(result.businessDistance, result.tripDistance) * 100;
    result.privateSharePct = SafeDiv(result.privateDistance, result.tripDistance) * 100;
    // The larger distance is the divisor, so driving without a logged trip does not count as
    // business. With 300 business km, 500 km of trips and 1000 km driven, 30 % of the costs are
    // business costs, although the share of trips is 60 %.
    result.businessCosts = SafeDiv(result.businessDistance, std::max(result.distance, result.tripDistance)) * costs;
    result.kmPerDay = SafeDiv(result.distance, result.days);
    result.kmPerTrip = SafeDiv(result.tripDistance, result.tripCount);
}

/// One computation. Each vehicle is gone through once, for the scope and for the comparison alike.
class Computation {
public:
    Computation(db::Transaction& tx, const QString& databasePath, int helpers, const TStatParams& params)
        : tx_(tx), databasePath_(databasePath), helpers_(helpers), params_(params), breakdown_(LoadNames(tx)) {
        result_.params = params;
    }

    TStatVysledek run(const StepProgress& progress) {
        const std::vector<TAutoZaklad> vehicles = LoadVehicles(tx_);
        // These entries point into the vector of vehicles, which must stay unchanged while they
        // are in use.
        std::vector<RecordsAhead::Vehicle> counted;
        for (const TAutoZaklad& vehicle : vehicles) {
            if (const Role role = roleOf(vehicle); role.inFleet || role.inScope)
                counted.push_back({&vehicle, role.inScope});
        }
        RecordsAhead records(tx_, databasePath_, helpers_, counted, params_);
        TellProgress(progress, 0, std::ssize(vehicles));
        qsizetype next = 0;
        for (qsizetype index = 0; index < std::ssize(vehicles); ++index) {
            const TAutoZaklad& vehicle = vehicles[index];
            // The counted vehicles are a subsequence in the same order, so one cursor is enough.
            // If the second of three vehicles is not counted, the third takes records number 1.
            // Skipped vehicles still move the progress, which therefore reaches its total.
            if (next < std::ssize(counted) && counted[next].vehicle == &vehicle)
                visit(vehicle, records.take(next++));
            TellProgress(progress, index + 1, std::ssize(vehicles));
        }
        ExchangeSort(result_.vehicleComparison,
                     [](const auto& left, const auto& right) { return left.operatingCosts > right.operatingCosts; });
        // The order matters from here: the fuel section needs the rated consumption set by
        // describeVehicles, and the ratios need the purchase price and the measured period.
        describeVehicles();
        describeFuel();
        MeasurePeriod(result_);
        DeriveRatios(result_);
        result_.charts = breakdown_.charts(result_);
        result_.driverComparison = breakdown_.compareDrivers();
        describeTyresAndLoyalty();
        // A member is not moved on return by itself. The move empties the result, so an object can
        // run only once.
        return std::move(result_);
    }

private:
    bool wholeFleet() const { return params_.scope == StatScope::Fleet; }
    bool comparing() const { return wholeFleet() || params_.compareVehicles; }

    struct Role {
        bool inFleet = false; ///< Compared with the others.
        bool inScope = false; ///< Counted into the figures, by day, category and driver.
    };

    // A single chosen vehicle is in scope even when decommissioned, though it then joins the
    // comparison only if decommissioned ones are included. The others are at most compared.
    Role roleOf(const TAutoZaklad& vehicle) const {
        const bool inFleet = (!vehicle.decommissioned || params_.includeDecommissioned) && comparing();
        return {inFleet, wholeFleet() ? inFleet : vehicle.id == params_.vehicleId};
    }

    void visit(const TAutoZaklad& vehicle, VehicleRecords records) {
        const auto [inFleet, inScope] = roleOf(vehicle);
        // A vehicle that is only compared gets no breakdown, which keeps its records out of the
        // charts and driver figures.
        const TAutoVypocet calc = ComputeVehicle(std::move(records), vehicle, params_, inScope ? &breakdown_ : nullptr);
        const bool inUse = !vehicle.decommissioned || calc.hasData;
        if (inFleet && inUse)
            result_.vehicleComparison.push_back(ComparisonRow(vehicle, calc));
        // In a fleet, a decommissioned vehicle without data is dropped; chosen on its own, it is
        // still taken, so that its details can be shown.
        if (inScope && (inUse || !wholeFleet())) {
            taken_.push_back(vehicle);
            result_.add(calc);
            fuel_.add(calc.fuel);
            // Each vehicle overwrites the last one here, which does no harm because the tank is
            // read only when the scope is a single vehicle.
            tank_ = calc.tank;
        }
    }

    void describeVehicles() {
        if (wholeFleet()) {
            // Built from the vehicles actually taken, so the fleet's count and purchase price
            // leave out those that visit() dropped.
            result_.vehicle = FleetInfo(taken_);
        } else if (!taken_.empty()) {
            result_.vehicle = {taken_.front()};
            result_.vehicle.vehicleCount = 1;
            result_.vehicle.lastOdometer = LastKnownOdometer(tx_, params_.vehicleId);
        }
        result_.vehicle.inspections = LoadWatchedInspections(tx_, taken_, params_);
    }

    void describeFuel() {
        result_.fuel = FuelSection(fuel_, result_.fuelCost, result_.vehicle.ratedConsumption);
        if (!wholeFleet())
            AddRanges(result_.fuel, result_.vehicle, tank_);
        // The average is over intervals, not vehicles: 100 days in 10 intervals and 20 days in 1
        // give 10.9 days.
        result_.avgRefuelIntervalDays = SafeDiv(fuel_.intervalDaysSum, fuel_.intervalCount);
    }

    void describeTyresAndLoyalty() {
        TStatPneuVernost& section = result_.tyresLoyalty = breakdown_.tyres;
        section.loyaltyPrograms = LoadLoyaltyPoints(tx_);
        // The sum is formed in 64 bits and then clamped, so very large totals stop at the limit of
        // int instead of overflowing.
        for (const TStatVernostProgramItem& program : section.loyaltyPrograms)
            section.loyaltyPointsTotal = ClampToInt(qint64{section.loyaltyPointsTotal} + program.points);
    }

    // The references require that the arguments outlive the run. The engine creates and runs the
    // object in one expression, which keeps even a temporary path alive long enough.
    db::Transaction& tx_;
    const QString& databasePath_;
    const int helpers_;
    const TStatParams& params_;
    Breakdown breakdown_;
    std::vector<TAutoZaklad> taken_;
    FuelTotals fuel_;
    TankState tank_;
    TStatVysledek result_;
};

} // namespace

TStatParams TStatistikyEngine::defaultParams(int vehicleId, bool withoutVat) {
    return {.range = StatPeriodRange(StatPeriod::ThisYear), .vehicleId = vehicleId, .withoutVat = withoutVat};
}

LookupItems TStatistikyEngine::fuelNames() const {
    return database_.isOpen() ? db::Read(database_, LoadCodeItems, codes::FuelNames) : LookupItems();
}

TStatVysledek TStatistikyEngine::compute(const TStatParams& params, const StepProgress& progress) const {
    // With no open database the result holds just the parameters, and all other figures keep their
    // defaults.
    if (!database_.isOpen())
        return {.params = params};
    db::Transaction tx(database_);
    return Computation(tx, database_.path(), readingHelpers_, params).run(progress);
}

} // namespace karvon
