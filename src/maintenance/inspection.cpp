/*
 * Loads, checks, moves on and stores inspections, which fall due by date alone. A one-off in the
 * past is refused by `CheckInspection`, while a repeating one passes and is brought forward by
 * `CaughtUp`. `SaveInspection` stores the date as given, so moving it on has to happen before.
 */
#include "maintenance/inspection.h"

#include "foundation/common/clock.h"
#include "foundation/lang/texts.h"
#include "registers/record_rules.h"

namespace karvon {

std::optional<VehicleInspection> LoadInspection(db::Transaction& tx, int id) {
    return tx.first("SELECT * FROM prohlidky WHERE id = :id", {{"id", id}}, [id](const db::Row& row) {
        return VehicleInspection{.id = id,
                                 .vehicleId = row.integer("aid"),
                                 .date = DueDateOrUnset(row.date("datum")),
                                 .repeatMonths = row.integer("opakovat_mesice"),
                                 .description = row.text("popis"),
                                 .inStatistics = row.integer("statistiky") == 1};
    });
}

std::optional<Problem> CheckInspection(const VehicleInspection& inspection) {
    // Today still passes. An invalid date sorts before every valid one, so a one-off without a
    // date is refused as well.
    if (!inspection.repeats() && inspection.date < Today())
        return Problem{lng::Dialogs("dlgInspEPastDate"), "dtpDatum", Severity::Error};
    return std::nullopt;
}

VehicleInspection CaughtUp(VehicleInspection inspection) {
    // A 12-month inspection missed by 14 months takes two steps and lands 10 months ahead. One due
    // today stays.
    if (inspection.repeats())
        inspection.date = RepeatUntil(inspection.date, inspection.repeatMonths, Today());
    return inspection;
}

int SaveInspection(db::Transaction& tx, const VehicleInspection& inspection) {
    return StoreRecord(tx, "prohlidky", inspection.id,
                       {{"aid", inspection.vehicleId},
                        {"datum", inspection.date},
                        {"opakovat_mesice", inspection.repeatMonths},
                        {"popis", inspection.description},
                        {"statistiky", inspection.inStatistics}});
}

} // namespace karvon
