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

/// Reads only the trips added since the last call on the same connection.
KnownPlaces LoadKnownPlaces(db::Transaction& transaction);

/// Reads the places into what `LoadKnownPlaces` keeps, so that the first trip editor after a start finds them read.
void ReadKnownPlacesAhead(db::Transaction& transaction);

} // namespace karvon
