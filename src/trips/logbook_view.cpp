/*
 * Narrows a logbook to the trips that a query leaves, sums them and puts headings over them. A
 * single walk decides what is shown and builds the summary; the view merely collects what that
 * walk reports. A summary can later be changed by one trip through the same counting helpers, so a
 * change to what the walk counts has to be made in the adjustment too. Headings refer to trips by
 * row number, so they fit only the list, in the order, that they were made from.
 */
#include "trips/logbook_view.h"

#include "foundation/common/clock.h"
#include "foundation/common/collation.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

// The reference points into the trip, so the trip must outlive it. A trip without a company is
// filed under its customer. `YearAndMonth` never gets here, because `GroupTrips` handles it first.
const QString& GroupKey(const TJizda& trip, TripGrouping grouping) {
    switch (grouping) {
    case TripGrouping::Driver:
        return trip.driverName;
    case TripGrouping::Purpose:
        return trip.purpose;
    case TripGrouping::Company:
        return trip.companyName.isEmpty() ? trip.customerName : trip.companyName;
    default:
        return trip.tripTypeText;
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
        // Adds 1 only where the text really changes: "Brno", "brno", "Praha" get 0, 0 and 1.
        rank += index > 0 && CompareText(distinct[index - 1], distinct[index]) != 0;
        ranks.insert(distinct[index], rank);
    }
    // Inserted after the others, so that it replaces the alphabetical rank which the caption for
    // empty keys got if it was among them; that caption thus sorts behind every real key.
    ranks.insert(last, rank + 1);
    return ranks;
}

std::vector<RowGroup> GroupByKey(const std::vector<const TJizda*>& trips, TripGrouping grouping) {
    const QString undefined = lng::Other("Undefined");
    QStringList keys;
    keys.reserve(std::ssize(trips));
    for (const TJizda* trip : trips) {
        const QString& key = GroupKey(*trip, grouping);
        keys << (QStringView(key).trimmed().isEmpty() ? undefined : key);
    }
    const QHash<QString, int> ranks = RankKeys(keys, undefined);
    std::vector<std::pair<int, int>> order;
    order.reserve(keys.size());
    for (int row = 0; row < keys.size(); ++row)
        order.emplace_back(ranks.value(keys[row]), row);
    // Pairs compare by rank and then by row, so trips of equal rank stay in the order in which
    // they were given.
    std::ranges::sort(order);

    std::vector<RowGroup> groups;
    for (const auto& [rank, row] : order) {
        if (groups.empty() || groups.back().caption != keys[row])
            groups.push_back({RowGroup::Kind::Key, keys[row]});
        groups.back().rows.push_back(row);
    }
    return groups;
}

// With `sign` -1 this undoes an earlier addition, except for `maxOdometer`, which can only grow
// here; `AdjustSummary` therefore turns back before it takes out the highest reading.
void AddToSummary(TJizdySouhrn& summary, const TJizda& trip, int sign = 1) {
    const bool business = trip.type == TripType::Business;
    (business ? summary.businessKm : summary.privateKm) += sign * qint64{trip.countedDistance()};
    // Each trip is rounded to whole millionths before it is added, so taking it out later cancels
    // exactly: 12.5 goes in and out as 12500000. Private trips add nothing.
    summary.businessCompensationMicros += business ? sign * std::llround(trip.compensation * 1e6) : 0;
    summary.maxOdometer = std::max(summary.maxOdometer, trip.odoEnd);
    summary.shownCount += sign;
}

/// Whether the trip counts among the period's trips, as `WalkLogbook` counts them.
bool InPeriod(const LogbookQuery& query, const TJizda& trip) {
    // With a date filter set, the period is not asked and every trip counts.
    return query.filter.dates || query.period.contains(trip.departure.date());
}

} // namespace

// Pointers into the logbook are collected first, so the number of copies is known before room is
// reserved. For 6400 shown trips the spare room is 100; from 16384 trips on it stays at 256.
LogbookView ViewLogbook(const std::vector<TJizda>& logbook, const LogbookQuery& query) {
    LogbookView view;
    std::vector<const TJizda*> shown;
    view.summary = WalkLogbook(logbook, query, [&](const TJizda& trip, bool isShown) {
        if (isShown)
            shown.push_back(&trip);
    });
    // Room for the trips that the next saves add, so that the grid that takes them need not move every row.
    view.shownTrips.reserve(shown.size() + std::min<std::size_t>(shown.size() / 64, 256));
    for (const TJizda* trip : shown)
        view.shownTrips.push_back(*trip);
    return view;
}

TJizdySouhrn WalkLogbook(const std::vector<TJizda>& logbook, const LogbookQuery& query,
                         const std::function<void(const TJizda& trip, bool shown)>& visit) {
    TJizdySouhrn summary;
    // The whole logbook, the view that opens first, asks nothing of a trip.
    const bool all = query.period.isAll() && !query.filter.active() && query.searchText.isEmpty();
    // Also counts the trip into `totalCount` unless `all` is set, so it must run exactly once for
    // each trip.
    const auto matches = [&](const TJizda& trip) {
        if (all)
            return true;
        summary.totalCount += InPeriod(query, trip);
        return query.matches(trip);
    };
    if (all)
        summary.totalCount = static_cast<int>(logbook.size());
    // Only anomalies are shown while the rest of the query leaves any, so they are counted first.
    std::vector<char> matching;
    if (query.anomaliesOnly) {
        matching.reserve(logbook.size());
        for (const TJizda& trip : logbook) {
            matching.push_back(matches(trip));
            summary.anomalyCount += matching.back() && trip.hasAnomaly();
        }
    }
    // When no matching trip has an anomaly this turns false, and the loop below shows all matching
    // trips instead of an empty list.
    const bool anomaliesOnly = query.anomaliesOnly && summary.anomalyCount > 0;
    for (size_t index = 0; index < logbook.size(); ++index) {
        const TJizda& trip = logbook[index];
        bool shown = false;
        if (query.anomaliesOnly) {
            // Takes the answer stored by the first pass; calling `matches` again would count the
            // trip twice in `totalCount`.
            shown = matching[index] && (!anomaliesOnly || trip.hasAnomaly());
        } else {
            shown = matches(trip);
            summary.anomalyCount += shown && trip.hasAnomaly();
        }
        if (shown)
            AddToSummary(summary, trip);
        // Trips that are not shown are handed over too, in logbook order.
        visit(trip, shown);
    }
    return summary;
}

bool AdjustSummary(TJizdySouhrn& summary, const LogbookQuery& query, const TJizda& trip, int sign) {
    // One trip more or less can switch between showing only anomalies and showing every match,
    // which changes the sums of other trips as well.
    if (query.anomaliesOnly)
        return false;
    // Must stay the same test as in `WalkLogbook`, or the two would count differently.
    const bool all = query.period.isAll() && !query.filter.active() && query.searchText.isEmpty();
    // Comes before the match test, because a trip of the period counts here even when the search
    // or filter hides it.
    summary.totalCount += sign * (all || InPeriod(query, trip));
    if (!all && !query.matches(trip))
        return true;
    // The summary does not know the second highest reading. With a maximum of 52000, a trip ending
    // at 51000 can be taken out, but one ending at 52000 needs a new walk. `totalCount` has
    // already changed by now.
    if (sign < 0 && trip.odoEnd >= summary.maxOdometer)
        return false;
    AddToSummary(summary, trip, sign);
    summary.anomalyCount += sign * trip.hasAnomaly();
    return true;
}

QStringList TripGroupingNames() {
    // The order must follow the values of `TripGrouping`.
    return {lng::Other("YearAndMonth"), lng::Other("ColTripCtg"), lng::Other("ColDriver"), lng::Other("ColPurpose"),
            lng::Other("ColCompany")};
}

std::vector<RowGroup> GroupTrips(const std::vector<TJizda>& trips, TripGrouping grouping, Period period) {
    std::vector<const TJizda*> rows;
    rows.reserve(trips.size());
    for (const TJizda& trip : trips)
        rows.push_back(&trip);
    return GroupTrips(rows, grouping, period);
}

std::vector<RowGroup> GroupTrips(const std::vector<const TJizda*>& trips, TripGrouping grouping, Period period) {
    const auto dayOf = [&](int row) { return trips[row]->departure.date(); };
    if (grouping == TripGrouping::YearAndMonth)
        return (period.isAll() ? GroupByYearAndMonth : GroupByMonth)(AllRows(trips.size()), dayOf);
    std::vector<RowGroup> groups = GroupByKey(trips, grouping);
    // Over the whole logbook each key gets year headings beneath it.
    if (period.isAll()) {
        for (RowGroup& group : groups)
            group.groups = GroupByYear(group.rows, dayOf);
    }
    return groups;
}

// Dates in the filter win over the period. Without either, the range runs from the earliest
// departure to the latest arrival, and an empty list would dereference the end iterator.
DateRange PreCheckRange(const std::vector<TJizda>& shown, const LogbookQuery& query) {
    if (query.filter.dates)
        return *query.filter.dates;
    if (query.period.isAll()) {
        return {std::ranges::min_element(shown, std::less(), &TJizda::departure)->departure.date(),
                std::ranges::max_element(shown, std::less(), &TJizda::arrival)->arrival.date()};
    }
    const DateRange period = query.period.range();
    // A single month is covered to its end, but a whole year no further than today, so days still
    // to come in the current year are left out.
    return {period.from, query.period.month > 0 ? period.to : std::min(period.to, Today())};
}

} // namespace karvon
