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

/// Reads a further part of the places into what `LoadKnownPlaces` keeps, and tells whether a part is left. Called part
/// by part while the program waits for the user, it spares the first trip editor reading the whole fleet's trips.
bool ReadKnownPlacesAhead(db::Transaction& transaction);

} // namespace karvon
