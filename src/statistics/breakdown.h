#pragma once

#include "statistics/records.h"

#include <map>

namespace karvon::stats {

/// Gathers the counted records of all vehicles in scope by day, month, category and driver.
class Breakdown {
public:
    explicit Breakdown(Names names) : names_(std::move(names)) {}

    QString stationName(int id) const { return names_.stations.value(id); }

    void addRefuelling(const TRefuelStat& refuelling, double amount);
    void addPrice(TStatBodCasovy point) { prices_.push_back(std::move(point)); }
    void addConsumption(TStatBodCasovy point) { consumptions_.push_back(std::move(point)); }
    void addTrip(const Trip& trip, double distance);
    void addExpense(const Expense& expense);
    void addIncome(const Income& income);

    /// The series in their order, completed from the totals.
    TStatGrafyData charts(const TStatVysledek& totals) const;
    std::vector<TStatSrovnaniRidicItem> compareDrivers() const;

    TStatPneuVernost tyres;

private:
    /// Null for a record without a driver.
    TStatSrovnaniRidicItem* findOrAddDriver(int id);
    std::vector<TStatKategorieVydajuBod> slices(double fuelCost) const;

    Names names_;
    std::vector<TStatBodCasovy> prices_;
    std::vector<TStatBodCasovy> consumptions_;
    std::map<int, TStatMesicniNakladyBod> costs_;
    std::map<int, TStatMesicniNajezdBod> tripDistance_;
    std::map<int, TStatMesicniNajezdBod> refuelDistance_;
    std::vector<TStatKategorieVydajuBod> categories_;
    std::vector<TStatSrovnaniRidicItem> drivers_;
};

} // namespace karvon::stats
