/*
 * Runs the add, edit, bulk edit and delete commands as guarded steps around the editor or a
 * confirmation. Work on existing refuellings first compares their dates with the vehicle's dates,
 * so a refusal comes before any dialog opens. Each result starts as "nothing changed" and is set
 * only after success, so leaving the lambda early or by an exception needs no clean-up.
 */
#include "refuelling/ui/commands.h"

#include "foundation/vehicle_rules/vehicle_dates.h"
#include "refuelling/ui/editor_dialog.h"
#include "ui/grid/record_grid.h"
#include "ui/guard.h"
#include "ui/prompts.h"
#include "ui/refusal.h"

namespace karvon {

std::optional<int> AddRefuelling(QWidget* parent, db::Connection& db, int vehicleId) {
    std::optional<int> id;
    RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] {
        TfmTankovani editor(parent, db, NewRefuelling(vehicleId));
        // The id is taken only after acceptance; until the save, recordId() still gives the id the
        // editor was opened with.
        if (RunModal(editor))
            id = editor.recordId();
    });
    return id;
}

bool EditRefuelling(QWidget* parent, db::Connection& db, int id) {
    bool saved = false;
    RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] {
        const std::optional<Refuelling> refuelling = db::Read(db, LoadRefuelling, id);
        // The test for a missing refuelling must come first, because the date check dereferences
        // it. A missing one ends the command with false.
        if (!refuelling ||
            Refused(parent, CheckVehicleDate(db::Read(db, LoadVehicleDates, refuelling->vehicleId), refuelling->date)))
            return;
        TfmTankovani editor(parent, db, *refuelling);
        saved = RunModal(editor);
    });
    return saved;
}

bool MultiEditRefuellings(QWidget* parent, db::Connection& db, int vehicleId, const std::vector<TTankovani>& rows) {
    bool saved = false;
    RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] {
        const VehicleDates dates = db::Read(db, LoadVehicleDates, vehicleId);
        std::vector<int> ids;
        for (const TTankovani& row : rows) {
            // One refused row ends the whole command, so the editor never opens for only part of
            // the selection.
            if (Refused(parent, CheckVehicleDate(dates, row.date)))
                return;
            ids.push_back(row.id);
        }
        TfmTankovani editor(parent, db, vehicleId, std::move(ids));
        saved = RunModal(editor);
    });
    return saved;
}

bool DeleteSelectedRefuellings(QWidget* parent, db::Connection& db, int vehicleId,
                               const std::vector<TTankovani>& rows) {
    bool deleted = false;
    RunGuarded(parent, lng::Dialogs("CantDelRecord"), [&] {
        const VehicleDates dates = db::Read(db, LoadVehicleDates, vehicleId);
        for (const TTankovani& row : rows) {
            if (Refused(parent, CheckVehicleDate(dates, row.date)))
                return;
        }
        if (rows.empty() || !ConfirmDeletionOf(parent, rows.size()))
            return;
        db::Write(db, DeleteRefuellings, IdsOf(rows));
        // Reached only when the write did not throw.
        deleted = true;
    });
    return deleted;
}

} // namespace karvon
