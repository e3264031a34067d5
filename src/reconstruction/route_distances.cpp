/*
 * Answers distance and driving time questions from memory, then from the stored routes, then from
 * the routing service. Routes with a via place are put together from legs that pass through
 * getRouteDistance, so the legs are remembered one by one. Failures are remembered as well, and a
 * service that is out of order is left alone until pruneRouteCache is called.
 */
#include "reconstruction/route_distances.h"

#include "foundation/common/numbers.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"
#include "reconstruction/route_template.h"
#include "reconstruction/variation.h"

namespace karvon {

RouteSources OnlineRouteSources(db::Connection& db, std::function<void(const QString&)> progress) {
    // The connection is held by reference in both sources, so it must outlive the returned object
    // and whatever it is moved into.
    return {
        [&db](const QString& fromKey, const QString& toKey) { return db::Read(db, ReadRouteCache, fromKey, toKey); },
        std::bind_front(LookupRoute, std::ref(db)), std::move(progress)};
}

void RouteDistances::pruneRouteCache() {
    // Both steps are needed for a new try: without the first the service stays switched off, and
    // without the second the remembered failure is returned.
    routingUnavailable_ = false;
    std::erase_if(answers_, [](const auto& answer) { return !answer.second; });
}

std::optional<Route> RouteDistances::routeDistanceVia(const QString& from, const QString& via, const QString& to) {
    const RouteResult result = RouteVia(from, via, to, [this](const QString& start, const QString& end) {
        const std::optional<Route> leg = getRouteDistance(start, end);
        return leg ? RouteResult{.route = *leg} : RouteResult{.error = "ROUTE_NOT_FOUND"};
    });
    return result ? std::optional(result.route) : std::nullopt;
}

int RouteDistances::wholeKm(const QString& from, const QString& via, const QString& to) {
    const std::optional<Route> route = routeDistanceVia(from, via, to);
    // A distance of 0.3 km rounds to 0 and is raised to 1, so that 0 can go on meaning unknown.
    return route && route->km > 0 ? std::max(RoundHalfEven(route->km), 1) : 0;
}

int RouteDistances::legDriveMinutes(const QString& from, const QString& via, const QString& to, int km, QDate day,
                                    int salt) {
    if (km < 1 || IsBlank(from) || IsBlank(to))
        return 0;
    if (SameText(from, to))
        return LocalTripMinutes(km, day, salt);
    const std::optional<Route> route = routeDistanceVia(from, via, to);
    if (!route || route->minutes < 1)
        return 0;
    // The route's time is scaled to the length asked for: with a route of 50 km in 40 minutes, 60
    // km take 48. Up to 0.1 km the time is used as it is, because dividing by so short a route
    // would blow it up.
    const int minutes = route->km > 0.1 ? RoundHalfEven(km / route->km * route->minutes) : route->minutes;
    // Rounds to the nearest five minutes, so 48 becomes 50 and 47 becomes 45. The clamp comes
    // first and keeps the result from falling to 0.
    return (std::clamp(minutes, 5, MaxDriveMinutes) + 2) / 5 * 5;
}

std::optional<Route> RouteDistances::getRouteDistance(const QString& from, const QString& to) {
    const QString fromKey = RoutePlaceKey(from);
    const QString toKey = RoutePlaceKey(to);
    if (fromKey.isEmpty() || toKey.isEmpty())
        return std::nullopt;
    if (fromKey == toKey)
        return Route();
    // Ordering the keys lets both directions share one answer.
    const std::pair<QString, QString> places = std::minmax(fromKey, toKey);
    // A remembered failure is a found entry without a route, and it is returned as such without
    // asking again.
    if (const auto known = answers_.find(places); known != answers_.end())
        return known->second;

    // The store is asked by place keys, the service by the trimmed names.
    std::optional<Route> route = sources_.stored ? sources_.stored(fromKey, toKey) : std::nullopt;
    if (!route)
        route = askService(from.trimmed(), to.trimmed());
    return answers_[places] = route;
}

std::optional<Route> RouteDistances::askService(const QString& from, const QString& to) {
    if (routingUnavailable_ || !sources_.service)
        return std::nullopt;
    if (sources_.progress)
        sources_.progress(lng::Dialogs("dlgReconProgressRoute").format(from, to));
    const RouteResult result = sources_.service(from, to);
    // Set when the service itself failed, not when it merely knows no route. Later calls then
    // return at once without waiting.
    routingUnavailable_ = result.serviceFailed();
    return result ? std::optional(result.route) : std::nullopt;
}

} // namespace karvon
