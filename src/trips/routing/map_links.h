#pragma once

#include <QString>

// Addresses of a route on the web map. The waypoint may be empty. Each is empty while `settings::MapService` is.
namespace karvon {

/// The places as a path: ".../maps/dir/Praha/Brno/".
QString MapRouteUrl(const QString& from, const QString& via, const QString& to);

/// The places as a query: ".../maps/dir/?api=1&origin=Praha&destination=Brno".
QString MapDirectionsUrl(const QString& from, const QString& via, const QString& to);

} // namespace karvon
