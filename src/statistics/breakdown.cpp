/*
 * Sorts each record, as it is added, into running sums by month, expense category and driver, and
 * turns those sums into chart series and a driver table on request. One record can feed several
 * sums: a refuelling adds to its month's costs, to the distance kept in reserve for charts, and to
 * its driver. charts and compareDrivers work on copies, so they can be called at any time and
 * adding can go on afterwards.
 */
#include "statistics/breakdown.h"

#include "foundation/common/exchange_sort.h"
#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

constexpr int FuelCategoryId = -1;

/// Adds to one figure of the date's month, which is opened when it is new.
template <typename Month>
void AddMonthly(std::map<int, Month>& months, QDate date, double Month::*figure, double value) {
    // A record without a real date is left out of the monthly figures only; its driver or category
    // still counts it.
    if (!IsRealDate(date))
        return;
    int year = 0;
    int month = 0;
    date.getDate(&year, &month, nullptr);
    // March 2024 gets the key 202403, so the map's own order is the order of time, on which
    // InOrder relies.
    const auto [entry, isNew] = months.try_emplace(year * 100 + month);
    if (isNew)
        entry->second = {{year, month, QString::asprintf("%.2d/%d", month, year)}};
    entry->second.*figure += value;
}

template <typename Month>
std::vector<Month> InOrder(const std::map<int, Month>& months) {
    std::vector<Month> ordered;
    for (const auto& [key, month] : months)
        ordered.push_back(month);
    return ordered;
}

std::vector<TStatBodCasovy> InOrder(std::vector<TStatBodCasovy> points) {
    // Stable, so points of the same day stay in the order in which they were added.
    std::ranges::stable_sort(points, std::less{}, &TStatBodCasovy::date);
    return points;
}

} // namespace

void Breakdown::addRefuelling(const TRefuelStat& refuelling, double amount) {
    AddMonthly(costs_, refuelling.date, &TStatMesicniNakladyBod::fuel, amount);
    // Refuellings do not tell business from private driving, so their whole distance goes under
    // private.
    if (refuelling.distance > 0)
        AddMonthly(refuelDistance_, refuelling.date, &TStatMesicniNajezdBod::privateKm, refuelling.distance);
    if (TStatSrovnaniRidicItem* driver = findOrAddDriver(refuelling.driverId)) {
        ++driver->refuelCount;
        driver->litres += refuelling.litres;
        driver->fuelCost += amount;
    }
}

void Breakdown::addTrip(const Trip& trip, double distance) {
    AddMonthly(tripDistance_, trip.start.day,
               trip.business ? &TStatMesicniNajezdBod::businessKm : &TStatMesicniNajezdBod::privateKm, distance);
    if (TStatSrovnaniRidicItem* driver = findOrAddDriver(trip.driverId)) {
        ++driver->tripCount;
        driver->distance += distance;
        (trip.business ? driver->businessKm : driver->privateKm) += distance;
        driver->minutesOnRoad += trip.minutes;
    }
}

void Breakdown::addExpense(const Expense& expense) {
    // Done before the check below, so a negligible expense still opens its month though it makes
    // no slice.
    AddMonthly(costs_, expense.date,
               expense.forRepair ? &TStatMesicniNakladyBod::repairs : &TStatMesicniNakladyBod::other, expense.amount);
    if (std::abs(expense.amount) < Negligible)
        return;
    auto slice = std::ranges::find(categories_, expense.categoryId, &TStatKategorieVydajuBod::categoryId);
    // insert returns the new slice, so the amount is added the same way for a new category and a
    // known one.
    if (slice == categories_.end())
        slice = categories_.insert(slice, {expense.categoryId, false, names_.categories.value(expense.categoryId)});
    slice->amount += expense.amount;
}

void Breakdown::addIncome(const Income& income) {
    AddMonthly(costs_, income.date, &TStatMesicniNakladyBod::incomes, income.amount);
}

TStatSrovnaniRidicItem* Breakdown::findOrAddDriver(int id) {
    if (const auto row = std::ranges::find(drivers_, id, &TStatSrovnaniRidicItem::driverId); row != drivers_.end())
        return &*row;
    // An id without a name gets no row, and the callers then skip the driver's figures.
    if (!names_.drivers.contains(id))
        return nullptr;
    drivers_.push_back({id, names_.drivers.value(id)});
    // Use the pointer before another driver is added, as push_back may move the rows.
    return &drivers_.back();
}

std::vector<TStatKategorieVydajuBod> Breakdown::slices(double fuelCost) const {
    std::vector<TStatKategorieVydajuBod> slices = categories_;
    // Fuel has no expense category, so it joins the copy here, under an id of its own and marked
    // by isFuel.
    if (fuelCost > Negligible)
        slices.push_back({.categoryId = FuelCategoryId, .isFuel = true, .amount = fuelCost});
    double sum = 0;
    for (const auto& slice : slices)
        sum += slice.amount;
    // Needs the full sum, fuel included: slices of 300 and 100 get 75 and 25 percent. With a sum
    // near zero SafeDiv makes every share 0.
    for (auto& slice : slices)
        slice.percent = SafeDiv(slice.amount, sum) * 100;
    ExchangeSort(slices, [](const auto& left, const auto& right) { return left.amount > right.amount; });
    return slices;
}

TStatGrafyData Breakdown::charts(const TStatVysledek& totals) const {
    // Who keeps no logbook still sees the distances, from the refuellings.
    const bool fromRefuellings = tripDistance_.empty() && totals.params.tripKind == StatTripKind::All;
    // Refuelling distances stand in only when all kinds of trips are asked for; under a narrower
    // choice, having no trips is the true result and the series stays empty.
    return {.consumptionPoints = InOrder(consumptions_),
            .avgConsumption = totals.fuel.consumption,
            .ratedConsumption = totals.fuel.ratedConsumption,
            .pricePoints = InOrder(prices_),
            .monthlyCosts = InOrder(costs_),
            .expenseCategories = slices(totals.fuelCost),
            .monthlyDistance = InOrder(fromRefuellings ? refuelDistance_ : tripDistance_)};
}

std::vector<TStatSrovnaniRidicItem> Breakdown::compareDrivers() const {
    std::vector<TStatSrovnaniRidicItem> rows = drivers_;
    // Longest distance first.
    ExchangeSort(rows, [](const auto& left, const auto& right) { return left.distance > right.distance; });
    return rows;
}

} // namespace karvon::stats
