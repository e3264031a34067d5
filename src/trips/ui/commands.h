#pragma once

#include "trips/logbook.h"

class QWidget;

// The commands that change trips. Each reports its own refusals and failures, and tells whether it changed anything;
// the caller then lets the selection know. A trip that no longer exists is passed over in silence.
namespace karvon {

// These give the id of the new trip.
std::optional<int> NewTrip(QWidget* parent, db::Connection& db, int vehicleId, int afterTripId = 0);
std::optional<int> PasteTrip(QWidget* parent, db::Connection& db, int vehicleId, int sourceId);
std::optional<int> ReturnTrip(QWidget* parent, db::Connection& db, int vehicleId, int sourceId);

bool EditTrip(QWidget* parent, db::Connection& db, int id);
bool MultiEditTrips(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TJizda>& trips);
bool DeleteSelectedTrips(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TJizda>& trips);

} // namespace karvon
