/*
 * Reads everything known about one vehicle from the database: its dates, fuel facts, history,
 * trips and odometer readings. Trips come back sorted by time. Refuellings, workshop visits and
 * odometer exchanges are all turned into anchors in one list of readings, group after group, and
 * that list is not sorted by date here. Refuellings are taken from the history already loaded, the
 * other groups from their own tables.
 */
#include "reconstruction/vehicle_records.h"

#include "foundation/common/clock.h"
#include "foundation/common/text_format.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer_exchange.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace karvon {
namespace {

// Describes a table of workshop visits, so that a single query can serve them all.
struct WorkshopSource {
    AnchorKind kind;
    const char* table;
    const char* description;
    // Stands in for a blank description; only tyre changes set one.
    TextKey defaultDescription;
};

constexpr WorkshopSource WorkshopSources[]{
    {AnchorKind::Service, "historie_servis", "popis"},
    {AnchorKind::Inspection, "prohlidky", "popis"},
    {AnchorKind::Maintenance, "udrzba", "popis"},
    {AnchorKind::TyreChange, "pneu", "poznamka", lng::MenuTools("TyreChange")},
};

// By position, as this runs for every trip of the vehicle.
TReconTripPreview ReadTrip(const db::Row& row) {
    // The positions are those of the SELECT in LoadTrips, and the two must change together. The
    // fixed columns take 0 to 11, so the columns of the extras start at 12.
    return {.existing = true,
            .tripId = row.integer(0),
            .departure = row.dateTime(1),
            .arrival = row.dateTime(2),
            .odoStart = row.integer(3),
            .odoEnd = row.integer(4),
            .fromPlace = row.text(5),
            .via = row.text(6),
            .toPlace = row.text(7),
            .purpose = row.text(8),
            .note = row.text(9),
            .business = row.integer(10) == 1,
            .driverId = row.integer(11)};
}

// Trips that lack a departure or an arrival are left out by the query. The rest are sorted here
// and not in SQL.
std::vector<TReconTripPreview> LoadTrips(db::Transaction& transaction, int vehicleId, const TripExtras& extras) {
    std::vector<TReconTripPreview> trips;
    transaction.forEach(FormatText("SELECT id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil, odkud, "
                                   "pres, kam, ucel_jizdy, poznamka, typ_jizdy, rid%s FROM jizdy WHERE aid = :aid "
                                   "AND datum_odjezdu IS NOT NULL AND datum_prijezdu IS NOT NULL",
                                   extras.columns.isEmpty() ? QString() : ", " + extras.columns),
                        {{"aid", vehicleId}}, [&](const db::Row& row) {
                            trips.push_back(ReadTrip(row));
                            // The extras see the rows in the order of the query, before the sort,
                            // so they cannot rely on the trips' final positions.
                            if (extras.read)
                                extras.read(row);
                        });
    // Sorts small tuples with pointers instead of whole trips. The pointers hold because trips no
    // longer grows. Equal departures are decided by the starting reading and then by the id: of
    // two trips leaving at 8:00 with readings 150 and 100, the one with 100 comes first.
    std::vector<std::tuple<qint64, int, int, TReconTripPreview*>> order;
    order.reserve(trips.size());
    for (TReconTripPreview& trip : trips)
        order.emplace_back(trip.departure.toMSecsSinceEpoch(), trip.odoStart, trip.tripId, &trip);
    std::ranges::sort(order);

    std::vector<TReconTripPreview> sorted;
    sorted.reserve(trips.size());
    // Each trip is moved out once, which leaves the unsorted vector with emptied entries that are
    // not read again.
    for (const auto& [departure, reading, id, trip] : order)
        sorted.push_back(std::move(*trip));
    return sorted;
}

void AddRefuellings(db::Transaction& transaction, VehicleRecords& records) {
    QHash<int, QString> stations;
    transaction.forEach("SELECT id, nazev FROM pumpy", {},
                        [&](const db::Row& row) { stations.insert(row.integer("id"), row.text("nazev").trimmed()); });
    // A refuelling stored without a reading fixes no point of the logbook, but its fuel was burnt on the way to the
    // next.
    double withoutReading = 0;
    for (const TCarEvent& refuelling : records.history.refuellings) {
        if (!IsKnownReading(refuelling.odometer)) {
            withoutReading += refuelling.litres;
            continue;
        }
        // The exchange hands the litres collected so far to this anchor and starts again from
        // zero. After 30 litres without a reading, a refuelling of 40 litres with one gets litres
        // 40 and litresWithoutReading 30. An unknown station id gives an empty station name.
        TReconAnchor anchor{.kind = AnchorKind::Refuelling,
                            .sourceId = refuelling.id,
                            .city = refuelling.town.trimmed(),
                            .station = stations.value(refuelling.stationId),
                            .litres = refuelling.litres,
                            .litresWithoutReading = std::exchange(withoutReading, 0),
                            .fullTank = refuelling.fullTank};
        anchor.setReading(WallTime(refuelling.date), refuelling.odometer);
        // With a town the text reads like "Station (Town)", without one it is the station alone.
        anchor.description = anchor.city.isEmpty() ? anchor.station : anchor.station + " (" + anchor.city + ")";
        if (refuelling.date.isValid())
            records.readings.push_back(std::move(anchor));
    }
}

void AddWorkshopVisits(db::Transaction& transaction, int vehicleId, const WorkshopSource& source,
                       VehicleRecords& records) {
    // SQL parameters can stand for values but not for names, so the table and column are set into
    // the text; both come from the constants in WorkshopSources. The alias lets the row be read as
    // popis whichever column it came from. Visits without a positive reading are skipped, as they
    // fix no point of the logbook.
    const QString sql = QString("SELECT id, datum, tachometr, %1 AS popis FROM %2 WHERE aid = :aid "
                                "AND datum IS NOT NULL AND tachometr > 0 ORDER BY datum, tachometr, id")
                            .arg(source.description, source.table);
    transaction.forEach(sql, {{"aid", vehicleId}}, [&](const db::Row& row) {
        TReconAnchor anchor{.kind = source.kind, .sourceId = row.integer("id")};
        anchor.setReading(WallTime(row.date("datum")), row.integer("tachometr"));
        anchor.description = row.text("popis").trimmed();
        if (anchor.description.isEmpty())
            anchor.description = source.defaultDescription;
        // Copied after the default is applied, so the purpose of a tyre change without a note is
        // filled too.
        anchor.servicePurpose = anchor.description;
        records.readings.push_back(std::move(anchor));
    });
}

void AddExchanges(db::Transaction& transaction, int vehicleId, VehicleRecords& records) {
    transaction.forEach("SELECT id, datum, tacho_stare, tacho_nove FROM vymena_tacho "
                        "WHERE aid = :aid AND datum IS NOT NULL ORDER BY datum, id",
                        {{"aid", vehicleId}}, [&](const db::Row& row) {
                            TReconAnchor anchor{.kind = AnchorKind::OdometerExchange, .sourceId = row.integer("id")};
                            // An exchange has two readings on one day: the old odometer's last and
                            // the new one's first. The new one is written after setReading so that
                            // it is what remains in odoEnd. With 182000 and 12 the description
                            // becomes "182000 -> 12".
                            anchor.setReading(WallTime(row.date("datum")), row.integer("tacho_stare"));
                            anchor.odoEnd = row.integer("tacho_nove");
                            anchor.description = FormatText("%d -> %d", anchor.odoStart, anchor.odoEnd);
                            records.readings.push_back(std::move(anchor));
                        });
}

} // namespace

VehicleRecords LoadVehicleRecords(db::Transaction& transaction, int vehicleId, const TripExtras& extras) {
    VehicleRecords records{.dates = LoadVehicleDates(transaction, vehicleId),
                           .fuel = LoadFuelFacts(transaction, vehicleId),
                           .history = LoadVehicleHistory(transaction, vehicleId),
                           .trips = LoadTrips(transaction, vehicleId, extras)};
    // If no vehicle has this id, the callback does not run and both fields keep their initial
    // values.
    transaction.forEach("SELECT tachometr, typ_vozidla FROM auta WHERE id = :id", {{"id", vehicleId}},
                        [&](const db::Row& row) {
                            records.purchaseOdometer = row.integer("tachometr");
                            records.vehicleType = row.integer("typ_vozidla");
                        });
    // Needs records.history, which the initializer above has loaded.
    AddRefuellings(transaction, records);
    for (const WorkshopSource& source : WorkshopSources)
        AddWorkshopVisits(transaction, vehicleId, source, records);
    AddExchanges(transaction, vehicleId, records);
    return records;
}

} // namespace karvon
