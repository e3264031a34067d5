/*
 * Reads trips as bare spans of time and odometer readings, and finds those that a given trip can
 * collide with. LoadSpansAround collects candidates from one vehicle's trips with several narrow
 * queries instead of loading them all, while LoadDriverSpans loads a driver's trips whole.
 * FindSimultaneous then searches such a list in memory.
 */
#include "trips/trip_spans.h"

#include "registers/record_rules.h"

#include <QSet>

namespace karvon {
namespace {

// ReadSpan reads by position, so the order here must match its indexes 0 to 4.
const QString SpanColumns = "id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil";

TripSpan ReadSpan(const db::Row& row) {
    return {row.integer(0), row.dateTime(1).toMSecsSinceEpoch(), row.dateTime(2).toMSecsSinceEpoch(), row.integer(3),
            row.integer(4)};
}

// The column becomes part of the SQL text, so it must be a name fixed in code; only the id is
// bound. A trip without both times takes up no span and is left out.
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

TripSpans LoadSpansAround(db::Transaction& tx, int vehicleId, const TripSpan& trip,
                          const std::function<bool(const TripSpan&)>& counts) {
    // Spans hold wall-clock time as if it were UTC, so turning them back in UTC gives the same
    // clock time without a zone shift.
    const auto moment = [](qint64 milliseconds) { return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC); };
    const db::Parameters parameters{{"aid", vehicleId},
                                    {"odjezd", moment(trip.departure)},
                                    {"prijezd", moment(trip.arrival)},
                                    {"start", trip.start},
                                    {"cil", trip.end}};
    const QString rows = "SELECT " + SpanColumns +
                         " FROM jizdy WHERE aid = :aid AND datum_odjezdu IS NOT NULL "
                         "AND datum_prijezdu IS NOT NULL AND ";
    TripSpans spans;
    QSet<int> taken;
    const auto take = [&](const TripSpan& span) {
        // One trip can meet several of the conditions below, but is listed once.
        if (!taken.contains(span.id)) {
            taken.insert(span.id);
            spans.push_back(span);
        }
    };
    const auto takeAll = [&](const QString& condition) {
        for (const TripSpan& span : tx.all(rows + condition, parameters, ReadSpan))
            take(span);
    };
    // The trips that overlap it are found among those that end after it starts, by time and by reading; "+ 0" keeps
    // the engine from also walking every trip that starts before it ends. A missing reading counts as 0.
    takeAll("datum_odjezdu + 0 < :prijezd AND datum_prijezdu > :odjezd");
    // A missing start counts as 0, which lies below the trip's end only when that end is above 0.
    const QString startsBelowEnd = " AND (tachometr_start + 0 < :cil OR (tachometr_start IS NULL AND :cil > 0))";
    takeAll("tachometr_cil > :start" + startsBelowEnd);
    // A missing end, also 0, can exceed only a negative start, so otherwise this query is not
    // needed.
    if (trip.start < 0)
        takeAll("tachometr_cil IS NULL" + startsBelowEnd);
    // The nearest before and after, in the order of the indexes; the first few may not count, as across an exchange.
    const auto takeFirstCounted = [&](const QString& conditionAndOrder) {
        // Stepping through the rows stops the reading at the first that counts. The trip's own
        // stored row is skipped, or it could pass for its own neighbour.
        db::Statement nearest(tx, rows + conditionAndOrder);
        nearest.execute(parameters);
        while (nearest.next()) {
            const TripSpan span = ReadSpan(nearest);
            if (span.id != trip.id && counts(span)) {
                take(span);
                return;
            }
        }
    };
    // Equality is allowed on both sides, so a trip that ends at 10:00 is the neighbour of one that
    // starts at 10:00.
    takeFirstCounted("datum_prijezdu <= :odjezd ORDER BY aid DESC, datum_prijezdu DESC, tachometr_cil DESC");
    takeFirstCounted("datum_odjezdu >= :prijezd ORDER BY aid, datum_odjezdu, tachometr_start");
    return spans;
}

TripSpans LoadDriverSpans(db::Transaction& tx, int driverId) {
    return LoadSpans(tx, "rid", driverId);
}

// The result points into `trips`, so that list must outlive it unchanged. Skipping the same id
// keeps an edited trip from clashing with its stored self.
const TripSpan* FindSimultaneous(const TripSpans& trips, const TripSpan& trip) {
    const auto found = std::ranges::find_if(trips, [&](const TripSpan& other) {
        return other.id != trip.id && other.departure < trip.arrival && other.arrival > trip.departure;
    });
    return found == trips.end() ? nullptr : &*found;
}

QString VehicleNameOfTrip(db::Transaction& tx, int tripId) {
    // The inner join gives no row when the trip or its vehicle is missing, and the name is then
    // empty.
    return tx
        .scalar<QString>("SELECT a.nazev FROM jizdy j JOIN auta a ON a.id = j.aid WHERE j.id = :id", {{"id", tripId}})
        .value_or(QString());
}

} // namespace karvon
