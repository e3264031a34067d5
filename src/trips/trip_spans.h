#pragma once

#include "trips/trip.h"

#include <functional>

// Just enough of many trips to compare one with them.
namespace karvon {

/// The time and the readings that a trip takes up.
struct TripSpan {
    int id = 0;
    qint64 departure = 0; ///< Milliseconds of wall-clock time.
    qint64 arrival = 0;
    int start = 0;
    int end = 0;

    QDate departureDay() const { return QDateTime::fromMSecsSinceEpoch(departure, Qt::UTC).date(); }
};

using TripSpans = std::vector<TripSpan>;

TripSpan SpanOf(const Trip& trip);

/// Throws when the trip is gone.
TripSpan LoadTripSpan(db::Transaction& tx, int tripId);

/// Of the vehicle's trips, those that the trip can collide with: under way at the same time, or with readings that
/// overlap its own; and the nearest that ends before it starts and the nearest that starts after it ends, of those that
/// `counts`. Checks against these give the answers that they give against all the vehicle's trips.
TripSpans LoadSpansAround(db::Transaction& tx, int vehicleId, const TripSpan& trip,
                          const std::function<bool(const TripSpan&)>& counts);

/// In any vehicle.
TripSpans LoadDriverSpans(db::Transaction& tx, int driverId);

/// Another trip that is under way at the same time, or null. Trips that only touch do not count.
const TripSpan* FindSimultaneous(const TripSpans& trips, const TripSpan& trip);

QString VehicleNameOfTrip(db::Transaction& tx, int tripId);

} // namespace karvon
