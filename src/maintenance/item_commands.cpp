/*
 * Marks an item of a maintenance list as done, or deletes it, inside the transaction that the
 * caller passes in. Marking an interval or inspection loads it by id, writes a history row for
 * today at the vehicle's last known reading, and then gives a repeating item its next deadline or
 * removes it. The history row comes first because its duplicate check decides whether the item may
 * change at all. First-aid kits skip these steps and are simply deleted.
 */
#include "maintenance/item_commands.h"

#include "foundation/common/clock.h"
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/inspection.h"
#include "maintenance/interval.h"
#include "maintenance/maintenance_list.h"
#include "maintenance/repair.h"

namespace karvon {
namespace {

/// False when the history already holds this entry.
bool RecordService(db::Transaction& tx, int vehicleId, ServiceType type, int odometer, const QString& description) {
    const db::Parameters entry{
        {"aid", vehicleId}, {"typ", type}, {"datum", Today()}, {"tachometr", odometer}, {"popis", description}};
    if (tx.exists("SELECT id FROM historie_servis WHERE aid = :aid AND typ = :typ AND datum = :datum "
                  "AND tachometr = :tachometr AND popis = :popis",
                  entry))
        return false;
    tx.insert("historie_servis", entry);
    return true;
}

/// From now on it watches all that it has a step for.
MaintenanceInterval Restarted(MaintenanceInterval interval, int odometer) {
    // Counts from the present reading and day, not from the old deadline: with a step of 15000 km,
    // an interval due at 50000 but done at 52000 is next due at 67000. The sum is made in 64 bits,
    // as two large ints could overflow before StorableReading sees them.
    const bool byOdometer = interval.repeatKm > 0;
    const bool byDate = interval.repeatMonths > 0;
    interval.reading = byOdometer ? StorableReading(qint64{odometer} + interval.repeatKm) : 0;
    interval.date = byDate ? MonthsLater(Today(), interval.repeatMonths) : QDate();
    // Without a month step this picks the odometer even if there is no km step either, so the
    // caller must make sure that one of the two is positive.
    interval.watch = !byDate ? Watch::Odometer : byOdometer ? Watch::Both : Watch::Date;
    return interval;
}

bool FinishInterval(db::Transaction& tx, const MaintenanceInterval& interval) {
    const int odometer = LastKnownOdometer(tx, interval.vehicleId);
    if (!RecordService(tx, interval.vehicleId, ServiceType::Maintenance, odometer, interval.description))
        return false;
    // An interval that is set to repeat but has no positive step has no next deadline, so it is
    // removed like one that does not repeat.
    if (interval.repeats() && (interval.repeatKm > 0 || interval.repeatMonths > 0))
        SaveInterval(tx, Restarted(interval, odometer));
    else
        tx.remove("udrzba", interval.id);
    return true;
}

bool FinishInspection(db::Transaction& tx, const VehicleInspection& inspection) {
    const int odometer = LastKnownOdometer(tx, inspection.vehicleId);
    if (!RecordService(tx, inspection.vehicleId, ServiceType::Inspection, odometer, inspection.description))
        return false;
    if (inspection.repeats())
        tx.update("prohlidky", inspection.id, {{"datum", MonthsLater(Today(), inspection.repeatMonths)}});
    else
        tx.remove("prohlidky", inspection.id);
    return true;
}

} // namespace

bool MarkItemDone(db::Transaction& tx, MaintenanceMode mode, int id) {
    if (mode == MaintenanceMode::Intervals) {
        const std::optional<MaintenanceInterval> interval = LoadInterval(tx, id);
        return interval && FinishInterval(tx, *interval);
    }
    if (mode == MaintenanceMode::Inspections) {
        const std::optional<VehicleInspection> inspection = LoadInspection(tx, id);
        return inspection && FinishInspection(tx, *inspection);
    }
    // Repairs and the history end here with false, before any statement runs.
    return mode == MaintenanceMode::Kits && tx.execute("DELETE FROM lekarnicky WHERE id = :id", {{"id", id}}) > 0;
}

std::optional<Problem> DeleteMaintenanceItem(db::Transaction& tx, MaintenanceMode mode, int id) {
    if (mode == MaintenanceMode::Repairs) {
        if (const std::optional<RepairOrKit> repair = LoadRepairOrKit(tx, mode, id);
            repair && repair->hasLinkedExpense())
            return Problem{lng::Dialogs("dlgMntCantDelConnRecord"), {}, Severity::Error};
    }
    tx.remove(DescriptionOf(mode).table, id);
    return std::nullopt;
}

} // namespace karvon
