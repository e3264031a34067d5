#include "statistics/tax/dataset.h"

#include "foundation/common/collation.h"
#include "foundation/common/units.h"
#include "foundation/vehicle_rules/vehicle_history.h"

namespace karvon::tax {
namespace {

void AddVatRecap(VatRecap& recap, int rate, const VatAmounts& amounts) {
    auto row = std::ranges::lower_bound(recap.rows, rate, std::greater{}, &TTaxVatRecapRow::VatRate);
    if (row == recap.rows.end() || row->VatRate != rate)
        row = recap.rows.insert(row, {{}, rate});
    *row += amounts;
    recap.sum += amounts;
}

void AddCategoryRecap(std::vector<TTaxExpenseCatRecapRow>& recap, const TTaxExpenseRow& expense) {
    auto row = std::ranges::find_if(recap, [&](const TTaxExpenseCatRecapRow& known) {
        return known.Category.compare(expense.Category, Qt::CaseInsensitive) == 0;
    });
    if (row == recap.end())
        row = recap.insert(row, {{}, expense.Category});
    *row += expense;
}

void AddAllowance(TTripCompensation& sum, const TTripCompensation& allowance) {
    using T = TTripCompensation;
    for (const auto part : {&T::basic, &T::fuel, &T::perDiem, &T::incidentals, &T::rounding, &T::total})
        sum.*part = Round2(sum.*part + allowance.*part);
}

void AddDistance(int& sum, int distance) {
    sum = ClampToInt(qint64(sum) + distance);
}

void SumTrips(TTaxVehicleDataset& data) {
    for (const TTaxTripRow& trip : data.Trips) {
        AddDistance(data.TotalKm, trip.Distance);
        AddDistance(trip.Business ? data.BusinessKm : data.PrivateKm, trip.Distance);
        data.AllowanceMismatchCount += trip.TotalDiffers;
        if (trip.HasAllowance) {
            data.AllowanceTrips.push_back(trip);
            AddDistance(data.AllowanceKm, trip.Distance);
            AddAllowance(data.AllowanceSum, trip.Allowance);
        }
    }
    if (!data.Trips.empty()) {
        data.OdoFirst = data.Trips.front().OdoStart;
        data.OdoLast = data.Trips.back().OdoEnd;
    }
    if (data.TotalKm > 0) {
        data.BusinessShare = data.BusinessKm * 100.0 / data.TotalKm;
        data.PrivateShare = data.PrivateKm * 100.0 / data.TotalKm;
    }
}

void SumFuel(TTaxVehicleDataset& data, bool vatPayer) {
    for (const TTaxFuelRow& fuel : data.Fuel) {
        data.FuelLitres += fuel.Litres;
        data.FuelSum += fuel;
        if (!vatPayer)
            continue;
        if (fuel.isForeign() && fuel.VatRate > 0) {
            ++data.ForeignVatCount;
            data.ForeignVatTotal = Round2(data.ForeignVatTotal + fuel.Total);
        } else {
            AddVatRecap(data.FuelVatRecap, fuel.VatRate, fuel);
        }
    }
    if (data.FuelLitres > Negligible)
        data.AvgFuelPrice = data.FuelSum.Total / (data.FuelLitres * VolumeFactor());
}

void SumExpenses(TTaxVehicleDataset& data, bool vatPayer) {
    for (const TTaxExpenseRow& expense : data.Expenses) {
        data.ExpenseSum += expense;
        AddCategoryRecap(data.ExpenseCategoryRecap, expense);
        if (vatPayer)
            AddVatRecap(data.ExpenseVatRecap, expense.VatRate, expense);
    }
    SortByText(data.ExpenseCategoryRecap, &TTaxExpenseCatRecapRow::Category);
}

/// Over the spans between full tanks that end in the period; failing that, over all up to its end; failing that,
/// what was bought against what was driven.
double MeasureConsumption(VehicleHistory history, DateRange dates, const TTaxVehicleDataset& data) {
    std::erase_if(history.refuellings, [&](const TCarEvent& refuelling) { return refuelling.Date > dates.to; });
    std::erase_if(history.exchanges, [&](const TVymenaTachoVstup& exchange) { return exchange.Datum > dates.to; });
    const TConsumptionCalculator calculator = CalculateConsumption(std::move(history));

    double distance = 0;
    double litres = 0;
    for (const TRefuelStat& stat : calculator.Stats) {
        if (dates.contains(stat.Date) && stat.FullTank && stat.Consumption > 0 && stat.FullTankDistance > 0) {
            distance += stat.FullTankDistance;
            litres += stat.FullTankLitres;
        }
    }
    if (distance > 0)
        return litres / distance * 100;
    if (calculator.AverageConsumption > 0)
        return calculator.AverageConsumption;
    return data.TotalKm > 0 && data.FuelLitres > 0 ? data.FuelLitres / data.TotalKm * 100 : 0;
}

} // namespace

std::optional<TTaxVehicleDataset> LoadDataset(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options) {
    const std::optional<TTaxVehicleInfo> info = LoadVehicleInfo(tx, vehicleId);
    if (!info)
        return std::nullopt;
    TTaxVehicleDataset data{.Info = *info,
                            .Trips = LoadTripRows(tx, *info, options),
                            .Fuel = LoadFuelRows(tx, vehicleId, options),
                            .Expenses = LoadExpenseRows(tx, vehicleId, options.Dates)};
    SumTrips(data);
    SumFuel(data, options.Taxpayer.VatPayer);
    SumExpenses(data, options.Taxpayer.VatPayer);

    VehicleHistory history = LoadVehicleHistory(tx, vehicleId);
    std::ranges::copy_if(history.exchanges, std::back_inserter(data.TachoSwaps),
                         [&](const TVymenaTachoVstup& exchange) { return options.Dates.contains(exchange.Datum); });
    data.RealConsumption = MeasureConsumption(std::move(history), options.Dates, data);
    return data;
}

} // namespace karvon::tax
