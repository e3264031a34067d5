/*
 * Gathers what is due for one vehicle in detail, and for the others as names and a count of notes.
 * `LoadAlerts` works out one date limit for all its queries, while the odometer limit is worked
 * out per vehicle, since it starts from that vehicle's own last reading.
 */
#include "maintenance/alerts.h"

#include "foundation/common/clock.h"
#include "foundation/common/collation.h"
#include "foundation/common/settings/general.h"
#include "foundation/vehicle_rules/odometer.h"

namespace karvon {
namespace {

// Widened before the addition, so that a high reading plus the horizon cannot overflow an int.
qint64 DistanceLimit(db::Transaction& transaction, int vehicleId) {
    return qint64{LastKnownOdometer(transaction, vehicleId)} + settings::DueHorizonKm.get();
}

// A deadline of 0 kilometres is one that is not set.

QStringList LoadDeadlines(db::Transaction& transaction, int vehicleId, QDate limit) {
    // Either limit is enough. A NULL date fails its own comparison but still lets the row qualify
    // by kilometres.
    const auto deadlines = transaction.column<QString>(
        "SELECT popis FROM V_SEMAFOR WHERE vozidlo_id = :aid "
        "AND (termin_datum <= :limit_datum OR (termin_km > 0 AND termin_km <= CAST(:limit_km AS BIGINT))) "
        "ORDER BY termin_datum",
        {{"aid", vehicleId}, {"limit_datum", limit}, {"limit_km", DistanceLimit(transaction, vehicleId)}});
    return {deadlines.begin(), deadlines.end()};
}

QStringList LoadOtherVehicles(db::Transaction& transaction, int vehicleId, QDate limit) {
    QStringList names;
    // Grouping leaves each vehicle its earliest date and its lowest set reading: the CASE turns a
    // reading of 0 into NULL, which MIN skips. The two may come from different deadlines, as
    // either one suffices.
    transaction.forEach("SELECT a.nazev, a.id, MIN(s.termin_datum) AS datum, "
                        "MIN(CASE WHEN s.termin_km > 0 THEN s.termin_km END) AS km "
                        "FROM V_SEMAFOR s JOIN auta a ON a.id = s.vozidlo_id "
                        "WHERE a.id <> :aid AND COALESCE(a.vyrazeno, 0) = 0 GROUP BY a.nazev, a.id",
                        {{"aid", vehicleId}}, [&](const db::Row& row) {
                            const auto km = row.optional<int>("km");
                            // The date is tested first, so a vehicle's odometer is looked up only
                            // when the date does not decide.
                            if ((!row.isNull("datum") && row.date("datum") <= limit) ||
                                (km && *km <= DistanceLimit(transaction, row.integer("id"))))
                                names << row.text("nazev");
                        });
    // Rows are grouped by name and id, so two vehicles of one name would otherwise appear twice.
    names.removeDuplicates();
    SortByText(names, std::identity());
    return names;
}

} // namespace

Alerts LoadAlerts(db::Transaction& transaction, int vehicleId) {
    const QDate limit = Today().addDays(settings::ReminderDays.get());
    Alerts alerts{LoadDeadlines(transaction, vehicleId, limit), LoadOtherVehicles(transaction, vehicleId, limit)};
    for (const int owner :
         transaction.column<int>("SELECT aid FROM poznamky WHERE COALESCE(vyrizeno, 0) = 0 AND termin <= :limit_datum",
                                 {{"limit_datum", limit}}))
        ++(owner == vehicleId ? alerts.ownNotes : alerts.otherNotes);
    return alerts;
}

} // namespace karvon
