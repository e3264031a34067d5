#pragma once

#include "foundation/common/problem.h"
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
    QString error;          ///< A code such as "ROUTE_NOT_FOUND", or a technical text; empty when the route was found.
    bool cancelled = false; ///< The user stopped the wait and is told nothing more.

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

/// A route needs both its ends. The problem names the empty one of the fields "cboOdkud" and "cboKam".
std::optional<Problem> CheckRouteEnds(const QString& from, const QString& to);

/// The message for any failed look-up, with the error as it stands.
QString RouteFailureText(const QString& error);

/// The same, but an unknown place or route is told in words.
QString RouteErrorText(const QString& error);

} // namespace karvon
