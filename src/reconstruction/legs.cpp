/*
 * Builds the pieces of planned trips: it picks templates and days, turns a template into legs and
 * a leg into a row of the proposal. FitsFrom has to accept a template before LegsOfRoute uses it
 * with the same place and budget, because LegsOfRoute does not check again.
 */
#include "reconstruction/legs.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "reconstruction/variation.h"

namespace karvon {

std::vector<int> UsableRoutes(const RouteTemplates& routes) {
    std::vector<int> usable;
    for (int index = 0; index < std::ssize(routes); ++index) {
        if (routes[index].isUsable())
            usable.push_back(index);
    }
    return usable;
}

bool FitsFrom(const TReconRouteTemplate& route, const QString& place, int budget) {
    return route.drivenKm() <= budget && SameText(route.fromPlace, place) &&
           (route.roundTrip || SameText(route.toPlace, place));
}

std::vector<TPendingLeg> LegsOfRoute(const RouteTemplates& routes, int index, const QString& place, QDate day, int use,
                                     int budget) {
    const TReconRouteTemplate& route = routes[index];
    if (!route.roundTrip) {
        const int km = JitterKm(route.km, day, index, use);
        return {{day, km > budget ? route.km : km, place, route.via, place, route.purpose}};
    }
    // Each way has its own number, so the two distances vary separately: use 3 takes 6 and 7, use
    // 4 takes 8 and 9.
    int there = JitterKm(route.km, day, index, 2 * use);
    int back = JitterKm(route.km, day, index, 2 * use + 1);
    // With a budget of 100 and a route of 50, ways of 52 and 49 exceed it (52 > 51), so both fall
    // back to 50.
    if (there > budget - back)
        there = back = route.km;
    return {{day, there, place, route.via, route.toPlace, route.purpose},
            {day, back, route.toPlace, route.via, place, route.purpose}};
}

std::optional<QDate> PickDay(std::span<const QDate> days, qint64 start, const std::function<bool(QDate)>& allowed,
                             const std::function<bool(QDate)>& used) {
    std::optional<QDate> firstAllowed;
    for (qint64 step = 0; step < std::ssize(days); ++step) {
        // With 5 days and a start of 7 the order is 2, 3, 4, 0, 1. The start must not be negative;
        // an empty list never gets here.
        const QDate day = days[(start + step) % std::ssize(days)];
        if (!allowed(day))
            continue;
        if (!used(day))
            return day;
        firstAllowed = firstAllowed.value_or(day);
    }
    return firstAllowed;
}

// The leg's `order` has no place in the row, so legs must be sorted before they are converted.
TReconTripPreview RowOfLeg(const TPendingLeg& leg, int gapIndex, const TReconConfig& config) {
    return {.gapIndex = gapIndex,
            .departure = WallTime(leg.legDate),
            .arrival = WallTime(leg.legDate),
            .odoEnd = leg.legKm,
            .fromPlace = CutText(leg.fromPlace, TripPlaceLength),
            .via = CutText(leg.via, TripPlaceLength),
            .toPlace = CutText(leg.toPlace, TripPlaceLength),
            .purpose = CutText(leg.purpose, TripTextLength),
            .business = leg.business,
            .driverId = config.driverId,
            .fuelLeg = leg.fuelLeg,
            .serviceLeg = leg.serviceLeg,
            .nonWorkday = leg.nonWorkday};
}

} // namespace karvon
