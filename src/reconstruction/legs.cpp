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
    return route.drivenKm() <= budget && SameText(route.FromPlace, place) &&
           (route.RoundTrip || SameText(route.ToPlace, place));
}

std::vector<TPendingLeg> LegsOfRoute(const RouteTemplates& routes, int index, const QString& place, QDate day, int use,
                                     int budget) {
    const TReconRouteTemplate& route = routes[index];
    if (!route.RoundTrip) {
        const int km = JitterKm(route.Km, day, index, use);
        return {{day, km > budget ? route.Km : km, place, route.Via, place, route.Purpose}};
    }
    int there = JitterKm(route.Km, day, index, 2 * use);
    int back = JitterKm(route.Km, day, index, 2 * use + 1);
    if (there > budget - back)
        there = back = route.Km;
    return {{day, there, place, route.Via, route.ToPlace, route.Purpose},
            {day, back, route.ToPlace, route.Via, place, route.Purpose}};
}

std::optional<QDate> PickDay(std::span<const QDate> days, qint64 start, const std::function<bool(QDate)>& allowed,
                             const std::function<bool(QDate)>& used) {
    std::optional<QDate> firstAllowed;
    for (qint64 step = 0; step < std::ssize(days); ++step) {
        const QDate day = days[(start + step) % std::ssize(days)];
        if (!allowed(day))
            continue;
        if (!used(day))
            return day;
        firstAllowed = firstAllowed.value_or(day);
    }
    return firstAllowed;
}

TReconTripPreview RowOfLeg(const TPendingLeg& leg, int gapIndex, const TReconConfig& config) {
    return {.GapIndex = gapIndex,
            .Departure = WallTime(leg.LegDate),
            .Arrival = WallTime(leg.LegDate),
            .OdoEnd = leg.LegKm,
            .FromPlace = CutText(leg.FromPlace, TripPlaceLength),
            .Via = CutText(leg.Via, TripPlaceLength),
            .ToPlace = CutText(leg.ToPlace, TripPlaceLength),
            .Purpose = CutText(leg.Purpose, TripTextLength),
            .Business = leg.Business,
            .DriverId = config.DriverId,
            .FuelLeg = leg.FuelLeg,
            .ServiceLeg = leg.ServiceLeg,
            .NonWorkday = leg.NonWorkday};
}

} // namespace karvon
