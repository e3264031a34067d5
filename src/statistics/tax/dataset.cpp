/*
 * Gathers the records of one vehicle and period and works out the sums, shares and recaps that the
 * reports print. LoadDataset reads the rows first, then passes the dataset through SumTrips,
 * SumFuel and SumExpenses, which add to fields that start at zero, so each may run only once per
 * dataset. Consumption comes last, because its final fallback divides the litres and kilometres
 * that those passes have summed.
 */
#include "statistics/tax/dataset.h"

#include "foundation/common/collation.h"
#include "foundation/common/units.h"
#include "foundation/vehicle_rules/vehicle_history.h"

namespace karvon::tax {
namespace {

// The rows run from the highest rate down, hence std::greater in the binary search. With rows 21
// and 12, rate 15 stops at 12 and is inserted before it, which keeps the order the next search
// needs.
void AddVatRecap(VatRecap& recap, int rate, const VatAmounts& amounts) {
    auto row = std::ranges::lower_bound(recap.rows, rate, std::greater{}, &TTaxVatRecapRow::vatRate);
    if (row == recap.rows.end() || row->vatRate != rate)
        row = recap.rows.insert(row, {{}, rate});
    *row += amounts;
    recap.sum += amounts;
}

// Categories that differ only in letter case share one row, under the spelling met first.
void AddCategoryRecap(std::vector<TTaxExpenseCatRecapRow>& recap, const TTaxExpenseRow& expense) {
    auto row = std::ranges::find_if(recap, [&](const TTaxExpenseCatRecapRow& known) {
        return known.category.compare(expense.category, Qt::CaseInsensitive) == 0;
    });
    if (row == recap.end())
        row = recap.insert(row, {{}, expense.category});
    *row += expense;
}

void AddAllowance(TTripCompensation& sum, const TTripCompensation& allowance) {
    using T = TTripCompensation;
    // Rounding after each addition keeps binary remainders from piling up over many trips. The
    // total is summed from the trips' own totals, not from the summed parts.
    for (const auto part : {&T::basic, &T::fuel, &T::perDiem, &T::incidentals, &T::rounding, &T::total})
        sum.*part = Round2(sum.*part + allowance.*part);
}

void AddDistance(int& sum, int distance) {
    // Adds in 64 bits, since two large ints would overflow before ClampToInt could limit them.
    sum = ClampToInt(qint64(sum) + distance);
}

void SumTrips(TTaxVehicleDataset& data) {
    for (const TTaxTripRow& trip : data.trips) {
        AddDistance(data.totalKm, trip.distance);
        AddDistance(trip.business ? data.businessKm : data.privateKm, trip.distance);
        data.allowanceMismatchCount += trip.totalDiffers;
        if (trip.hasAllowance) {
            data.allowanceTrips.push_back(trip);
            AddDistance(data.allowanceKm, trip.distance);
            AddAllowance(data.allowanceSum, trip.allowance);
        }
    }
    // Relies on the order in which LoadTripRows returns the trips: the first gives the opening
    // reading, the last the closing one.
    if (!data.trips.empty()) {
        data.odoFirst = data.trips.front().odoStart;
        data.odoLast = data.trips.back().odoEnd;
    }
    // Guards the division; 300 business kilometres of 400 give 75 per cent, and without any
    // distance both shares stay 0.
    if (data.totalKm > 0) {
        data.businessShare = data.businessKm * 100.0 / data.totalKm;
        data.privateShare = data.privateKm * 100.0 / data.totalKm;
    }
}

void SumFuel(TTaxVehicleDataset& data, bool vatPayer) {
    for (const TTaxFuelRow& fuel : data.fuel) {
        data.fuelLitres += fuel.litres;
        data.fuelSum += fuel;
        if (!vatPayer)
            continue;
        if (fuel.isForeign() && fuel.vatRate > 0) {
            ++data.foreignVatCount;
            data.foreignVatTotal = Round2(data.foreignVatTotal + fuel.total);
        } else {
            AddVatRecap(data.fuelVatRecap, fuel.vatRate, fuel);
        }
    }
    // The factor turns litres into the volume unit in force; fuelLitres itself stays in litres.
    if (data.fuelLitres > Negligible)
        data.avgFuelPrice = data.fuelSum.total / (data.fuelLitres * VolumeFactor());
}

void SumExpenses(TTaxVehicleDataset& data, bool vatPayer) {
    for (const TTaxExpenseRow& expense : data.expenses) {
        data.expenseSum += expense;
        AddCategoryRecap(data.expenseCategoryRecap, expense);
        if (vatPayer)
            AddVatRecap(data.expenseVatRecap, expense.vatRate, expense);
    }
    SortByText(data.expenseCategoryRecap, &TTaxExpenseCatRecapRow::category);
}

/// Over the spans between full tanks that end in the period; failing that, over all up to its end; failing that,
/// what was bought against what was driven.
double MeasureConsumption(VehicleHistory history, DateRange dates, const TTaxVehicleDataset& data) {
    // Later events go first, so that the calculator's average, the second choice, reflects nothing
    // after the period.
    std::erase_if(history.refuellings, [&](const TCarEvent& refuelling) { return refuelling.date > dates.to; });
    std::erase_if(history.exchanges, [&](const TVymenaTachoVstup& exchange) { return exchange.datum > dates.to; });
    const TConsumptionCalculator calculator = CalculateConsumption(std::move(history));

    double distance = 0;
    double litres = 0;
    for (const TRefuelStat& stat : calculator.stats) {
        if (dates.contains(stat.date) && stat.fullTank && stat.consumption > 0 && stat.fullTankDistance > 0) {
            distance += stat.fullTankDistance;
            litres += stat.fullTankLitres;
        }
    }
    // Weighted by distance: 30 litres over 600 km and 20 over 200 km give 50 / 800 * 100 = 6.25,
    // not the 7.5 that averaging 5 and 10 would give.
    if (distance > 0)
        return litres / distance * 100;
    if (calculator.averageConsumption > 0)
        return calculator.averageConsumption;
    return data.totalKm > 0 && data.fuelLitres > 0 ? data.fuelLitres / data.totalKm * 100 : 0;
}

} // namespace

std::optional<TTaxVehicleDataset> LoadDataset(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options) {
    const std::optional<TTaxVehicleInfo> info = LoadVehicleInfo(tx, vehicleId);
    if (!info)
        return std::nullopt;
    TTaxVehicleDataset data{.info = *info,
                            .trips = LoadTripRows(tx, *info, options),
                            .fuel = LoadFuelRows(tx, vehicleId, options),
                            .expenses = LoadExpenseRows(tx, vehicleId, options.dates)};
    SumTrips(data);
    SumFuel(data, options.taxpayer.vatPayer);
    SumExpenses(data, options.taxpayer.vatPayer);

    VehicleHistory history = LoadVehicleHistory(tx, vehicleId);
    // Has to come before the history is moved into MeasureConsumption.
    std::ranges::copy_if(history.exchanges, std::back_inserter(data.tachoSwaps),
                         [&](const TVymenaTachoVstup& exchange) { return options.dates.contains(exchange.datum); });
    data.realConsumption = MeasureConsumption(std::move(history), options.dates, data);
    return data;
}

} // namespace karvon::tax
