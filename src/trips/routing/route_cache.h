#pragma once

#include <QString>

#include <optional>

// The routes that the service has answered, kept for good in `trasy_cache`.
namespace karvon {

namespace db {
class Transaction;
}

struct Route {
    double km = 0;
    int minutes = 0;

    bool operator==(const Route&) const = default;
};

/// What two spellings of one place have in common.
QString RoutePlaceKey(const QString& place);

/// The stored route in this direction, else in the opposite one. Throws `DatabaseError`.
std::optional<Route> ReadRouteCache(db::Transaction& transaction, const QString& fromKey, const QString& toKey);

void WriteRouteCache(db::Transaction& transaction, const QString& fromKey, const QString& toKey, const Route& route);

} // namespace karvon
