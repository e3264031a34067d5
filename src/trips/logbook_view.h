#pragma once

#include "report/row_groups.h"
#include "trips/logbook_filter.h"

// What is shown of a logbook: the trips that a query leaves, their summary and their headings.
namespace karvon {

/// Sums over the shown trips.
struct TJizdySouhrn {
    qint64 BusinessKm = 0;
    qint64 PrivateKm = 0;
    int MaxOdometer = 0;
    double BusinessCompensation = 0;
    int AnomalyCount = 0;
    int ShownCount = 0;
    int TotalCount = 0; ///< The trips of the period, whatever else narrows the view.

    qint64 TotalKm() const { return BusinessKm + PrivateKm; }
    double percentOf(qint64 km) const { return TotalKm() > 0 ? 100.0 * km / TotalKm() : 0; }
};

struct LogbookView {
    std::vector<TJizda> ShownTrips; ///< Newest first.
    TJizdySouhrn Summary;
};

/// `AnomaliesOnly` has no effect while the other criteria leave no anomaly.
LogbookView ViewLogbook(const std::vector<TJizda>& logbook, const LogbookQuery& query);

/// In the order in which they are offered.
enum class TripGrouping { YearAndMonth, Type, Driver, Purpose, Company };

QStringList TripGroupingNames();

/// The headings over trips that are given newest first. A period of one year needs no year headings.
std::vector<RowGroup> GroupTrips(const std::vector<TJizda>& trips, TripGrouping grouping, Period period);

/// The days that the check before printing covers. There must be a shown trip.
DateRange PreCheckRange(const std::vector<TJizda>& shown, const LogbookQuery& query);

} // namespace karvon
