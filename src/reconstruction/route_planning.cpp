/*
 * Completes the route templates with places from refuellings and companies and with distances that
 * are still missing. The three functions that change templates first let failed lookups be tried
 * again, then work on a copy and assign it at the end, so an exception on the way leaves the old
 * list. A template whose distance is not found is added with 0 km, and CalcMissingKm can fill it
 * in later.
 */
#include "reconstruction/route_planning.h"

#include "reconstruction/texts.h"

namespace karvon {
namespace {

// The length is one way, although the template stands for the way there and back.
TReconRouteTemplate RoundTrip(const QString& from, const QString& to, const QString& purpose, int km) {
    return {.fromPlace = from, .toPlace = to, .purpose = purpose, .km = km, .roundTrip = true};
}

} // namespace

void AddRefuelPlaceRoutes(TLogbookReconstructor& engine) {
    engine.distances.pruneRouteCache();
    const QString home = engine.homeBase();
    RouteTemplates routes = engine.routes;
    for (const TReconAnchor& anchor : engine.chain.anchors) {
        const QString& town = anchor.city;
        const auto knowsTown = [&](const TReconRouteTemplate& route) {
            return SameText(route.fromPlace, town) || SameText(route.toPlace, town);
        };
        // The check runs over the growing copy, so two refuellings in one town add a single
        // template. The home base needs none.
        if (!town.isEmpty() && !SameText(town, home) && std::ranges::none_of(routes, knowsTown))
            routes.push_back(RoundTrip(home, town, DefaultTripPurposeText, engine.distances.wholeKm(home, {}, town)));
    }
    engine.routes = std::move(routes);
}

void AddCompanyRoutes(TLogbookReconstructor& engine, const QString& home, const std::vector<Company>& companies) {
    engine.distances.pruneRouteCache();
    RouteTemplates routes = engine.routes;
    for (const Company& company : companies) {
        const QString town = company.city.trimmed();
        const QString purpose = lng::Dialogs("dlgReconCompanyPurposeFmt").format(company.name.trimmed());
        const auto isSame = [&](const TReconRouteTemplate& route) {
            // The purpose contains the company's name, so two companies in one town get a template
            // each.
            return SameText(route.fromPlace, home) && SameText(route.toPlace, town) && SameText(route.purpose, purpose);
        };
        if (std::ranges::none_of(routes, isSame))
            routes.push_back(RoundTrip(home, town, purpose, engine.routeKm(home, town)));
    }
    engine.routes = std::move(routes);
}

int CalcMissingKm(TLogbookReconstructor& engine, const QString& home,
                  const std::function<void(const QString&)>& progress) {
    engine.distances.pruneRouteCache();
    RouteTemplates routes = engine.routes;
    int found = 0;
    for (size_t index = 0; index < routes.size(); ++index) {
        TReconRouteTemplate& route = routes[index];
        // A blank start also means the home base. The comparison uses the base still in the
        // configuration, so `home` may already be a new one.
        const bool fromHome = IsBlank(route.fromPlace) || SameText(route.fromPlace, engine.chain.config.homeBase);
        const QString origin = fromHome && !IsBlank(home) ? home : route.fromPlace;
        // A start equal to the destination is skipped because routeKm would give 0 for it.
        if (!route.awaitsDistance() || IsBlank(origin) || SameText(origin, route.toPlace))
            continue;
        // The number is the place among all templates, skipped ones included, so it can jump, say
        // from 2/8 to 5/8. The callback must not be empty.
        progress(FormatText("%s (%d/%d)…", route.toPlace, index + 1, routes.size()));
        if (const int km = engine.routeKm(origin, route.toPlace); km > 0) {
            // The start moves together with the distance; when none is found, the template keeps
            // its old start.
            route.fromPlace = origin;
            route.km = km;
            ++found;
        }
    }
    engine.routes = std::move(routes);
    return found;
}

QStringList UnknownPlaces(const RouteTemplates& routes) {
    QStringList places;
    for (const TReconRouteTemplate& route : routes) {
        if (route.isIncomplete())
            places << (IsBlank(route.toPlace) ? route.purpose : route.toPlace).trimmed();
    }
    return places;
}

} // namespace karvon
