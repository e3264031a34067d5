#pragma once

#include <QStringList>

namespace karvon {

namespace db {
class Transaction;
}

/// Every start, waypoint and destination in the logbook, sorted as the locale sorts.
struct KnownPlaces {
    QStringList from;
    QStringList via;
    QStringList to;
};

KnownPlaces LoadKnownPlaces(db::Transaction& transaction);

} // namespace karvon
