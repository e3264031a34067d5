/*
 * Makes the menu action that carries the configured map service's name, and opens a trip's route
 * as a web page.
 */
#include "trips/ui/route_map.h"

#include "foundation/common/settings/services.h"
#include "foundation/lang/texts.h"
#include "trips/routing/map_links.h"
#include "ui/controls.h"
#include "ui/online.h"

namespace karvon {

QAction* MakeRouteMapAction(QObject* owner) {
    const QString text = FormatText("%s (%s)", settings::MapServiceName.get(), lng::Other("MapWithMap"));
    return MakeAction(owner, "miMapa", MenuText(text), RouteMapIcon);
}

void OpenRouteMap(QWidget* parent, const QString& from, const QString& via, const QString& to, const QString& query) {
    // The ends are tested first, so an incomplete route returns before the setting is asked for.
    // An empty `via` does not stop it.
    if (!from.isEmpty() && !to.isEmpty() && RequireSetting(parent, settings::MapService))
        OpenWebPage(parent, MapRouteUrl(from, via, to) + query);
}

} // namespace karvon
