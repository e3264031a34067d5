#include "trips/logbook_view.h"

#include "foundation/common/clock.h"
#include "foundation/common/collation.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

const QString& GroupKey(const TJizda& trip, TripGrouping grouping) {
    switch (grouping) {
    case TripGrouping::Driver:
        return trip.DriverName;
    case TripGrouping::Purpose:
        return trip.Purpose;
    case TripGrouping::Company:
        return trip.CompanyName.isEmpty() ? trip.CustomerName : trip.CompanyName;
    default:
        return trip.TripTypeText;
    }
}

/// Each key's place in the alphabet; keys that differ only in letter case share one. Comparing by locale is slow, so
/// it is done once for each key rather than for each trip.
QHash<QString, int> RankKeys(const QStringList& keys, const QString& last) {
    QStringList distinct = QSet<QString>(keys.begin(), keys.end()).values();
    SortByText(distinct, std::identity());
    QHash<QString, int> ranks;
    int rank = 0;
    for (qsizetype index = 0; index < distinct.size(); ++index) {
        rank += index > 0 && CompareText(distinct[index - 1], distinct[index]) != 0;
        ranks.insert(distinct[index], rank);
    }
    ranks.insert(last, rank + 1);
    return ranks;
}

std::vector<RowGroup> GroupByKey(const std::vector<TJizda>& trips, TripGrouping grouping) {
    const QString undefined = lng::Other("Undefined");
    QStringList keys;
    for (const TJizda& trip : trips) {
        const QString& key = GroupKey(trip, grouping);
        keys << (QStringView(key).trimmed().isEmpty() ? undefined : key);
    }
    const QHash<QString, int> ranks = RankKeys(keys, undefined);
    std::vector<std::pair<int, int>> order;
    for (int row = 0; row < keys.size(); ++row)
        order.emplace_back(ranks.value(keys[row]), row);
    std::ranges::sort(order);

    std::vector<RowGroup> groups;
    for (const auto& [rank, row] : order) {
        if (groups.empty() || groups.back().caption != keys[row])
            groups.push_back({RowGroup::Kind::Key, keys[row]});
        groups.back().rows.push_back(row);
    }
    return groups;
}

void AddToSummary(TJizdySouhrn& summary, const TJizda& trip) {
    const bool business = trip.Type == TripType::Business;
    (business ? summary.BusinessKm : summary.PrivateKm) += trip.CountedDistance();
    summary.BusinessCompensation += business ? trip.Compensation : 0;
    summary.MaxOdometer = std::max(summary.MaxOdometer, trip.OdoEnd);
    ++summary.ShownCount;
}

} // namespace

LogbookView ViewLogbook(const std::vector<TJizda>& logbook, const LogbookQuery& query) {
    LogbookView view;
    std::vector<const TJizda*> matching;
    for (const TJizda& trip : logbook) {
        view.Summary.TotalCount += query.filter.Dates || query.period.contains(trip.Departure.date());
        if (query.matches(trip)) {
            matching.push_back(&trip);
            view.Summary.AnomalyCount += trip.HasAnomaly();
        }
    }
    const bool anomaliesOnly = query.AnomaliesOnly && view.Summary.AnomalyCount > 0;
    view.ShownTrips.reserve(matching.size());
    for (const TJizda* trip : matching) {
        if (!anomaliesOnly || trip->HasAnomaly()) {
            view.ShownTrips.push_back(*trip);
            AddToSummary(view.Summary, *trip);
        }
    }
    return view;
}

QStringList TripGroupingNames() {
    return {lng::Other("YearAndMonth"), lng::Other("ColTripCtg"), lng::Other("ColDriver"), lng::Other("ColPurpose"),
            lng::Other("ColCompany")};
}

std::vector<RowGroup> GroupTrips(const std::vector<TJizda>& trips, TripGrouping grouping, Period period) {
    const auto dayOf = [&](int row) { return trips[row].Departure.date(); };
    if (grouping == TripGrouping::YearAndMonth)
        return (period.isAll() ? GroupByYearAndMonth : GroupByMonth)(AllRows(trips.size()), dayOf);
    std::vector<RowGroup> groups = GroupByKey(trips, grouping);
    if (period.isAll()) {
        for (RowGroup& group : groups)
            group.groups = GroupByYear(group.rows, dayOf);
    }
    return groups;
}

DateRange PreCheckRange(const std::vector<TJizda>& shown, const LogbookQuery& query) {
    if (query.filter.Dates)
        return *query.filter.Dates;
    if (query.period.isAll()) {
        return {std::ranges::min_element(shown, std::less(), &TJizda::Departure)->Departure.date(),
                std::ranges::max_element(shown, std::less(), &TJizda::Arrival)->Arrival.date()};
    }
    const DateRange period = query.period.range();
    return {period.from, query.period.month > 0 ? period.to : std::min(period.to, Today())};
}

} // namespace karvon
