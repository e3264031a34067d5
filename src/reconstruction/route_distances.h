#pragma once

#include "trips/routing/route_lookup.h"

#include <QDate>

#include <map>

namespace karvon {

/// Where distances come from. Without a source, its answer is "unknown".
struct RouteSources {
    std::function<std::optional<Route>(const QString& fromKey, const QString& toKey)> stored;
    LegLookup service;
    std::function<void(const QString& text)> progress; ///< Is told before each wait for the service.
};

/// The routes stored in the database, and the routing service.
RouteSources OnlineRouteSources(db::Connection& db, std::function<void(const QString&)> progress = {});

/// Road distances for one reconstruction. It remembers every answer, failures too, and stops asking a service that is
/// out of order.
class RouteDistances {
public:
    explicit RouteDistances(RouteSources sources) : sources_(std::move(sources)) {}

    /// Forgets the failures, so that they are tried again.
    void pruneRouteCache();

    std::optional<Route> routeDistanceVia(const QString& from, const QString& via, const QString& to);

    /// At least 1 for two places with a known distance, else 0.
    int wholeKm(const QString& from, const QString& via, const QString& to);

    /// The time for a leg that may be longer or shorter than the route; 0 when unknown.
    int legDriveMinutes(const QString& from, const QString& via, const QString& to, int km, QDate day, int salt);

private:
    std::optional<Route> getRouteDistance(const QString& from, const QString& to);
    std::optional<Route> askService(const QString& from, const QString& to);

    RouteSources sources_;
    std::map<std::pair<QString, QString>, std::optional<Route>> answers_; ///< By the two place keys, the lesser first.
    bool routingUnavailable_ = false;
};

} // namespace karvon
