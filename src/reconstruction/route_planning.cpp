#include "reconstruction/route_planning.h"

#include "reconstruction/texts.h"

namespace karvon {
namespace {

TReconRouteTemplate RoundTrip(const QString& from, const QString& to, const QString& purpose, int km) {
    return {.FromPlace = from, .ToPlace = to, .Purpose = purpose, .Km = km, .RoundTrip = true};
}

} // namespace

void AddRefuelPlaceRoutes(TLogbookReconstructor& engine) {
    engine.Distances.PruneRouteCache();
    const QString home = engine.homeBase();
    RouteTemplates routes = engine.Routes;
    for (const TReconAnchor& anchor : engine.Chain.Anchors) {
        const QString& town = anchor.City;
        const auto knowsTown = [&](const TReconRouteTemplate& route) {
            return SameText(route.FromPlace, town) || SameText(route.ToPlace, town);
        };
        if (!town.isEmpty() && !SameText(town, home) && std::ranges::none_of(routes, knowsTown))
            routes.push_back(RoundTrip(home, town, DefaultTripPurposeText, engine.Distances.wholeKm(home, {}, town)));
    }
    engine.Routes = std::move(routes);
}

void AddCompanyRoutes(TLogbookReconstructor& engine, const QString& home, const std::vector<Company>& companies) {
    engine.Distances.PruneRouteCache();
    RouteTemplates routes = engine.Routes;
    for (const Company& company : companies) {
        const QString town = company.city.trimmed();
        const QString purpose = lng::Dialogs("dlgReconCompanyPurposeFmt").format(company.name.trimmed());
        const auto isSame = [&](const TReconRouteTemplate& route) {
            return SameText(route.FromPlace, home) && SameText(route.ToPlace, town) && SameText(route.Purpose, purpose);
        };
        if (std::ranges::none_of(routes, isSame))
            routes.push_back(RoundTrip(home, town, purpose, engine.RouteKm(home, town)));
    }
    engine.Routes = std::move(routes);
}

int CalcMissingKm(TLogbookReconstructor& engine, const QString& home,
                  const std::function<void(const QString&)>& progress) {
    engine.Distances.PruneRouteCache();
    RouteTemplates routes = engine.Routes;
    int found = 0;
    for (size_t index = 0; index < routes.size(); ++index) {
        TReconRouteTemplate& route = routes[index];
        const bool fromHome = IsBlank(route.FromPlace) || SameText(route.FromPlace, engine.Chain.Config.HomeBase);
        const QString origin = fromHome && !IsBlank(home) ? home : route.FromPlace;
        if (!route.awaitsDistance() || IsBlank(origin) || SameText(origin, route.ToPlace))
            continue;
        progress(FormatText("%s (%d/%d)…", route.ToPlace, index + 1, routes.size()));
        if (const int km = engine.RouteKm(origin, route.ToPlace); km > 0) {
            route.FromPlace = origin;
            route.Km = km;
            ++found;
        }
    }
    engine.Routes = std::move(routes);
    return found;
}

QStringList UnknownPlaces(const RouteTemplates& routes) {
    QStringList places;
    for (const TReconRouteTemplate& route : routes) {
        if (route.isIncomplete())
            places << (IsBlank(route.ToPlace) ? route.Purpose : route.ToPlace).trimmed();
    }
    return places;
}

} // namespace karvon
