/*
 * Gives several trips the same changes within the caller's transaction, but holds the new driver
 * back from a trip that overlaps one he already drives. Each refusal becomes a line of text, and
 * the lines can then be saved as a log.
 */
#include "trips/bulk_edit.h"

#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/phrases.h"
#include "foundation/lang/texts.h"
#include "report/export_file.h"
#include "trips/trip_spans.h"

namespace karvon {
namespace {

// Must run before the trip is changed, as it reads the driver the trip still has; the other trip's
// driver is the new one.
QString CollisionLine(db::Transaction& tx, int tripId, int otherId) {
    const Trip other = LoadTrip(tx, otherId).value();
    return FormatText("%s: %s -> %s, %s: %s, %s - %s, %s", lng::Other("IntendedChange"),
                      LoadTrip(tx, tripId).value().driver.name, other.driver.name, lng::Other("ColVehicle"),
                      VehicleNameOfTrip(tx, otherId), FormatDateTime(other.departure), FormatDateTime(other.arrival),
                      Joined({other.from.trimmed(), other.via.trimmed(), other.to.trimmed()}, " - "));
}

} // namespace

QStringList ChangeTrips(db::Transaction& tx, const std::vector<int>& ids, const TripChanges& changes) {
    // An absent driver compares as less than 0, so the value is read only where there is one.
    const bool newDriver = changes.driverId > 0;
    TripSpans driven = newDriver ? LoadDriverSpans(tx, *changes.driverId) : TripSpans();
    QStringList collisions;
    for (const int id : ids) {
        TripChanges own = changes;
        if (newDriver) {
            const TripSpan span = LoadTripSpan(tx, id);
            if (const TripSpan* other = FindSimultaneous(driven, span)) {
                collisions << CollisionLine(tx, id, other->id);
                // Only the driver is dropped; the trip still takes the other changes.
                own.driverId.reset();
            } else {
                // Trips of the same list can collide too: of two that both last from 8:00 to
                // 10:00, the earlier in `ids` gets the driver and the later is reported.
                driven.push_back(span);
            }
        }
        ChangeTrip(tx, id, own);
    }
    return collisions;
}

QString SaveCollisionLog(const QStringList& collisions) {
    const QString path = ExportDir() + SafeFileName(lng::Other("CollidingDriversLog")) + ".txt";
    report::SaveExportFile(path, (collisions.join("\r\n") + "\r\n").toUtf8());
    return path;
}

} // namespace karvon
