/*
 * Puts the encoded places into a path or a query below the configured map service; an empty
 * waypoint adds nothing.
 */
#include "trips/routing/map_links.h"

#include "foundation/common/settings/services.h"
#include "foundation/common/urls.h"

namespace karvon {

QString MapRouteUrl(const QString& from, const QString& via, const QString& to) {
    // The waypoint brings its own closing slash, so without one the path reads from/to/ and has no
    // empty segment.
    const QString waypoint = via.isEmpty() ? QString() : UrlEncodeForm(via) + '/';
    return ServiceUrl(settings::MapService,
                      "/maps/dir/" + UrlEncodeForm(from) + '/' + waypoint + UrlEncodeForm(to) + '/');
}

QString MapDirectionsUrl(const QString& from, const QString& via, const QString& to) {
    const QString waypoint = via.isEmpty() ? QString() : "&waypoints=" + UrlEncode(via);
    return ServiceUrl(settings::MapService,
                      "/maps/dir/?api=1&origin=" + UrlEncode(from) + "&destination=" + UrlEncode(to) + waypoint);
}

} // namespace karvon
