#pragma once

#include "trips/routing/route_cache.h"

#include <functional>

// Road distance and driving time between places that the user typed.
namespace karvon {

namespace db {
class Connection;
}

/// A route, or why there is none.
struct RouteResult {
    Route route;
    QString error; ///< A code such as "ROUTE_NOT_FOUND", or a technical text; empty when the route was found.

    explicit operator bool() const { return error.isEmpty(); }

    /// The failure is that of the service or the way to it, so other places would fail as well.
    bool serviceFailed() const;
};

/// Answers from the cache, else asks the routing service and keeps the answer. Never throws. Windows keep painting
/// during the wait.
RouteResult LookupRoute(db::Connection& database, const QString& from, const QString& to);

using LegLookup = std::function<RouteResult(const QString& from, const QString& to)>;

/// The sum of the two legs over a waypoint, or the one leg when `via` is blank. The first failure is the result.
RouteResult RouteVia(const QString& from, const QString& via, const QString& to, const LegLookup& lookUpLeg);

/// `RouteVia` with the legs of `LookupRoute`.
RouteResult LookupRouteVia(db::Connection& database, const QString& from, const QString& via, const QString& to);

/// The message for the error of a failed look-up.
QString RouteErrorText(const QString& error);

} // namespace karvon
