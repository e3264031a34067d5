#pragma once

#include "report/row_groups.h"
#include "trips/logbook_filter.h"

// What is shown of a logbook: the trips that a query leaves, their summary and their headings.
namespace karvon {

/// Sums over the shown trips.
struct TJizdySouhrn {
    qint64 businessKm = 0;
    qint64 privateKm = 0;
    int maxOdometer = 0;
    qint64 businessCompensationMicros = 0; ///< In millionths, so that the sum does not depend on the trips' order.
    int anomalyCount = 0;
    int shownCount = 0;
    int totalCount = 0; ///< The trips of the period, whatever else narrows the view.

    qint64 totalKm() const { return businessKm + privateKm; }
    double businessCompensation() const { return static_cast<double>(businessCompensationMicros) / 1e6; }
    double percentOf(qint64 km) const { return totalKm() > 0 ? 100.0 * km / totalKm() : 0; }
};

struct LogbookView {
    std::vector<TJizda> shownTrips; ///< Newest first.
    TJizdySouhrn summary;
};

/// `AnomaliesOnly` has no effect while the other criteria leave no anomaly.
LogbookView ViewLogbook(const std::vector<TJizda>& logbook, const LogbookQuery& query);

/// Goes through the logbook as `ViewLogbook` does, without copying a trip: hands each one to `visit` with whether it
/// is shown, and sums what is shown.
TJizdySouhrn WalkLogbook(const std::vector<TJizda>& logbook, const LogbookQuery& query,
                         const std::function<void(const TJizda& trip, bool shown)>& visit);

/// Takes a trip out of a summary that `WalkLogbook` gave (`sign` -1) or puts it in (`sign` 1), as walking the logbook
/// without it or with it would. False, leaving the summary unusable, where only a walk can tell: the trip held the
/// highest reading shown, or only anomalies are asked for.
bool AdjustSummary(TJizdySouhrn& summary, const LogbookQuery& query, const TJizda& trip, int sign);

/// In the order in which they are offered.
enum class TripGrouping { YearAndMonth, Type, Driver, Purpose, Company };

QStringList TripGroupingNames();

/// The headings over trips that are given newest first. A period of one year needs no year headings.
std::vector<RowGroup> GroupTrips(const std::vector<TJizda>& trips, TripGrouping grouping, Period period);
std::vector<RowGroup> GroupTrips(const std::vector<const TJizda*>& trips, TripGrouping grouping, Period period);

/// The days that the check before printing covers. There must be a shown trip.
DateRange PreCheckRange(const std::vector<TJizda>& shown, const LogbookQuery& query);

} // namespace karvon
