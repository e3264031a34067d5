#pragma once

#include "trips/trip.h"

namespace karvon {

/// Changes several trips alike. A trip during which the new driver is already driving keeps its own driver; the
/// result has a line about each such collision.
QStringList ChangeTrips(db::Transaction& tx, const std::vector<int>& ids, const TripChanges& changes);

/// Writes those lines to the export folder and returns the file's path. Throws `FileError`.
QString SaveCollisionLog(const QStringList& collisions);

} // namespace karvon
