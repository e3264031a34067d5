/*
 * Stores one row for each ordered pair of place keys and reads it back for either direction.
 */
#include "trips/routing/route_cache.h"

#include "foundation/common/formats.h"
#include "foundation/db/transaction.h"

namespace karvon {

// " Praha " and "praha" both give "praha". Both ends must pass through here before a read or a
// write, as the queries compare the keys as they stand.
QString RoutePlaceKey(const QString& place) {
    constexpr int keyLength = 100;
    return CutText(place.trimmed().toLower(), keyLength);
}

std::optional<Route> ReadRouteCache(db::Transaction& transaction, const QString& fromKey, const QString& toKey) {
    const auto stored = [&](const QString& from, const QString& to) {
        return transaction.first("SELECT km, minuty FROM trasy_cache WHERE odkud = :odkud AND kam = :kam",
                                 {{"odkud", from}, {"kam", to}}, [](const db::Row& row) {
                                     return Route{row.real("km"), row.integer("minuty")};
                                 });
    };
    // The opposite direction is queried only when this one has no row, so a route stored both ways
    // keeps its own distance and time for each.
    const std::optional<Route> there = stored(fromKey, toKey);
    return there ? there : stored(toKey, fromKey);
}

// A second write for the same ordered pair replaces the distance, the minutes and the time stamp.
void WriteRouteCache(db::Transaction& transaction, const QString& fromKey, const QString& toKey, const Route& route) {
    transaction.execute("UPDATE OR INSERT INTO trasy_cache (odkud, kam, km, minuty, aktualizovano) "
                        "VALUES (:odkud, :kam, :km, :minuty, CURRENT_TIMESTAMP) MATCHING (odkud, kam)",
                        {{"odkud", fromKey}, {"kam", toKey}, {"km", route.km}, {"minuty", route.minutes}});
}

} // namespace karvon
