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
    return {.VehicleId = vehicle.Id,
            .Name = vehicle.Name,
            .Plate = vehicle.Plate,
            .VehicleTypeId = vehicle.VehicleTypeId,
            .IsTrailer = vehicle.isTrailer(),
            .Decommissioned = vehicle.Decommissioned,
            .Consumption = calc.Fuel.Consumption(),
            .CostPerKm = SafeDiv(calc.OperatingCosts(), calc.Distance),
            .OperatingCosts = calc.OperatingCosts(),
            .FuelCost = calc.FuelCost,
            .OtherCosts = calc.OtherCosts,
            .RepairCosts = calc.RepairCosts,
            .Distance = calc.Distance,
            .RefuelCount = calc.Fuel.RefuelCount};
}

TStatVozidloInfo FleetInfo(const std::vector<TAutoZaklad>& vehicles) {
    TStatVozidloInfo fleet;
    fleet.IsFleet = true;
    fleet.VehicleCount = static_cast<int>(vehicles.size());
    double ratedSum = 0;
    int ratedCount = 0;
    for (const TAutoZaklad& vehicle : vehicles) {
        fleet.PurchasePrice += vehicle.PurchasePrice;
        if (!vehicle.isTrailer() && vehicle.RatedConsumption > 0) {
            ratedSum += vehicle.RatedConsumption;
            ++ratedCount;
        }
    }
    fleet.RatedConsumption = SafeDiv(ratedSum, ratedCount);
    return fleet;
}

/// A period that is still running counts up to today, or up to its last record when that lies ahead.
int ElapsedDays(const TStatVysledek& result) {
    const QDate today = Today();
    const QDate latest = std::max(today, result.LastDate);
    DateRange days = result.Params.Range.value_or(DateRange{result.FirstDate, latest});
    if (days.contains(today))
        days.to = std::min(days.to, latest);
    return std::max(1, ClampToInt(days.from.daysTo(days.to) + 1));
}

void MeasurePeriod(TStatVysledek& result) {
    constexpr float daysPerMonth = 30.4375F;
    result.Days = ElapsedDays(result);
    result.Months = std::max(1.0F, static_cast<float>(result.Days) / daysPerMonth);
    if (const auto& range = result.Params.Range; range && !result.FirstDate.isValid()) {
        result.FirstDate = range->from;
        result.LastDate = range->to;
    }
}

void DeriveRatios(TStatVysledek& result) {
    const double costs = result.OperatingCosts();
    result.PurchasePrice = result.Vehicle.PurchasePrice;
    result.CostsWithPurchase = costs + result.PurchasePrice;
    result.Balance = result.Incomes - costs;
    result.FuelCostPerKm = SafeDiv(result.FuelCost, result.Distance);
    result.OperatingCostPerKm = SafeDiv(costs, result.Distance);
    result.CostWithPurchasePerKm = SafeDiv(result.CostsWithPurchase, result.Distance);
    result.OperatingCostPerMonth = SafeDiv(costs, result.Months);
    result.BusinessSharePct = SafeDiv(result.BusinessDistance, result.TripDistance) * 100;
    result.PrivateSharePct = SafeDiv(result.PrivateDistance, result.TripDistance) * 100;
    result.BusinessCosts = SafeDiv(result.BusinessDistance, std::max(result.Distance, result.TripDistance)) * costs;
    result.KmPerDay = SafeDiv(result.Distance, result.Days);
    result.KmPerTrip = SafeDiv(result.TripDistance, result.TripCount);
}

/// One computation. Each vehicle is gone through once, for the scope and for the comparison alike.
class Computation {
public:
    Computation(db::Transaction& tx, const QString& databasePath, int helpers, const TStatParams& params)
        : tx_(tx), databasePath_(databasePath), helpers_(helpers), params_(params), breakdown_(LoadNames(tx)) {
        result_.Params = params;
    }

    TStatVysledek run(const StepProgress& progress) {
        const std::vector<TAutoZaklad> vehicles = LoadVehicles(tx_);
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
            if (next < std::ssize(counted) && counted[next].vehicle == &vehicle)
                visit(vehicle, records.take(next++));
            TellProgress(progress, index + 1, std::ssize(vehicles));
        }
        ExchangeSort(result_.VehicleComparison,
                     [](const auto& left, const auto& right) { return left.OperatingCosts > right.OperatingCosts; });
        describeVehicles();
        describeFuel();
        MeasurePeriod(result_);
        DeriveRatios(result_);
        result_.Charts = breakdown_.charts(result_);
        result_.DriverComparison = breakdown_.CompareDrivers();
        describeTyresAndLoyalty();
        return std::move(result_);
    }

private:
    bool wholeFleet() const { return params_.Scope == StatScope::Fleet; }
    bool comparing() const { return wholeFleet() || params_.CompareVehicles; }

    struct Role {
        bool inFleet = false; ///< Compared with the others.
        bool inScope = false; ///< Counted into the figures, by day, category and driver.
    };

    Role roleOf(const TAutoZaklad& vehicle) const {
        const bool inFleet = (!vehicle.Decommissioned || params_.IncludeDecommissioned) && comparing();
        return {inFleet, wholeFleet() ? inFleet : vehicle.Id == params_.VehicleId};
    }

    void visit(const TAutoZaklad& vehicle, VehicleRecords records) {
        const auto [inFleet, inScope] = roleOf(vehicle);
        const TAutoVypocet calc = ComputeVehicle(std::move(records), vehicle, params_, inScope ? &breakdown_ : nullptr);
        const bool inUse = !vehicle.Decommissioned || calc.HasData;
        if (inFleet && inUse)
            result_.VehicleComparison.push_back(ComparisonRow(vehicle, calc));
        if (inScope && (inUse || !wholeFleet())) {
            taken_.push_back(vehicle);
            result_.add(calc);
            fuel_.add(calc.Fuel);
            tank_ = calc.Tank;
        }
    }

    void describeVehicles() {
        if (wholeFleet()) {
            result_.Vehicle = FleetInfo(taken_);
        } else if (!taken_.empty()) {
            result_.Vehicle = {taken_.front()};
            result_.Vehicle.VehicleCount = 1;
            result_.Vehicle.LastOdometer = LastKnownOdometer(tx_, params_.VehicleId);
        }
        result_.Vehicle.Inspections = LoadWatchedInspections(tx_, taken_, params_);
    }

    void describeFuel() {
        result_.Fuel = FuelSection(fuel_, result_.FuelCost, result_.Vehicle.RatedConsumption);
        if (!wholeFleet())
            AddRanges(result_.Fuel, result_.Vehicle, tank_);
        result_.AvgRefuelIntervalDays = SafeDiv(fuel_.IntervalDaysSum, fuel_.IntervalCount);
    }

    void describeTyresAndLoyalty() {
        TStatPneuVernost& section = result_.TyresLoyalty = breakdown_.tyres;
        section.LoyaltyPrograms = LoadLoyaltyPoints(tx_);
        for (const TStatVernostProgramItem& program : section.LoyaltyPrograms)
            section.LoyaltyPointsTotal = ClampToInt(qint64{section.LoyaltyPointsTotal} + program.Points);
    }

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

TStatParams TStatistikyEngine::DefaultParams(int vehicleId, bool withoutVat) {
    return {.Range = StatPeriodRange(StatPeriod::ThisYear), .VehicleId = vehicleId, .WithoutVat = withoutVat};
}

LookupItems TStatistikyEngine::FuelNames() const {
    return database_.isOpen() ? db::Read(database_, LoadCodeItems, codes::FuelNames) : LookupItems();
}

TStatVysledek TStatistikyEngine::Compute(const TStatParams& params, const StepProgress& progress) const {
    if (!database_.isOpen())
        return {.Params = params};
    db::Transaction tx(database_);
    return Computation(tx, database_.path(), readingHelpers_, params).run(progress);
}

} // namespace karvon
