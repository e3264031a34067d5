#include "trips/trip_spans.h"

#include "registers/record_rules.h"

namespace karvon {
namespace {

const QString SpanColumns = "id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil";

TripSpan ReadSpan(const db::Row& row) {
    return {row.integer(0), row.dateTime(1).toMSecsSinceEpoch(), row.dateTime(2).toMSecsSinceEpoch(), row.integer(3),
            row.integer(4)};
}

TripSpans LoadSpans(db::Transaction& tx, const QString& column, int id) {
    return tx.all("SELECT " + SpanColumns + " FROM jizdy WHERE " + column +
                      " = :id AND datum_odjezdu IS NOT NULL AND datum_prijezdu IS NOT NULL",
                  {{"id", id}}, ReadSpan);
}

} // namespace

TripSpan SpanOf(const Trip& trip) {
    return {trip.id, trip.departure.toMSecsSinceEpoch(), trip.arrival.toMSecsSinceEpoch(),
            trip.startOdometer.value_or(0), trip.endOdometer.value_or(0)};
}

TripSpan LoadTripSpan(db::Transaction& tx, int tripId) {
    return ReadRecord(tx, "jizdy", SpanColumns, tripId, ReadSpan);
}

TripSpans LoadVehicleSpans(db::Transaction& tx, int vehicleId) {
    return LoadSpans(tx, "aid", vehicleId);
}

TripSpans LoadDriverSpans(db::Transaction& tx, int driverId) {
    return LoadSpans(tx, "rid", driverId);
}

const TripSpan* FindSimultaneous(const TripSpans& trips, const TripSpan& trip) {
    const auto found = std::ranges::find_if(trips, [&](const TripSpan& other) {
        return other.id != trip.id && other.departure < trip.arrival && other.arrival > trip.departure;
    });
    return found == trips.end() ? nullptr : &*found;
}

QString VehicleNameOfTrip(db::Transaction& tx, int tripId) {
    return tx
        .scalar<QString>("SELECT a.nazev FROM jizdy j JOIN auta a ON a.id = j.aid WHERE j.id = :id", {{"id", tripId}})
        .value_or(QString());
}

} // namespace karvon
