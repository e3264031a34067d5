/*
 * Adds the refuelling page and binds its checks, the editing of a refuelling from the timeline,
 * and two imports that share one dialog. The checks run on the page itself, whereas an import runs
 * in a modal dialog and refreshes the window afterwards.
 */
#include "refuelling/ui/commands.h"
#include "refuelling/ui/fuel_card_import_dialog.h"
#include "refuelling/ui/refuelling_page.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

void ImportRefuellingsFrom(TfmMain& window, FuelImportSource source) {
    // A plain CSV import starts with the selected vehicle; for a fuel card the preset is 0, so the
    // selection plays no part.
    const int preset = source == FuelImportSource::PlainCsv ? window.selection().vehicle().id : 0;
    TfmFuelCardImport dialog(&window, window.db(), source, preset);
    // An accepted dialog may still have imported nothing, in which case the pages need no reload.
    if (RunModal(dialog) && dialog.importedAny())
        window.selection().notifyDataChanged();
}

} // namespace

void BindRefuelling(TfmMain& window) {
    using enum Command;
    auto* page = window.addPage<TfraTankovani>(PageId::Refuelling);
    const Commands& commands = window.commands();
    page->setOtherActions({commands.action(NewExpense), commands.action(NewIncome), commands.action(NewTrip)});
    window.bindTimeline(EventKind::Refuelling, [&window](int id) { EditRefuelling(&window, window.db(), id); });

    // Takes the check as a pointer to a member of the page, so one handler serves both commands.
    // The inner lambda copies that pointer because the parameter is gone when the command runs.
    const auto bindCheck = [&](Command command, void (TfraTankovani::*check)()) {
        window.bindForVehicle(command, [&window, page, check](const SelectedVehicle& vehicle) {
            // The page is shown even for a vehicle that cannot refuel; just the check is skipped.
            window.showPage(PageId::Refuelling);
            if (vehicle.canRefuel())
                (page->*check)();
        });
    };
    bindCheck(CheckTankVolume, &TfraTankovani::checkVolumes);
    bindCheck(CheckSuspiciousRefuellings, &TfraTankovani::checkConsumption);

    window.bind(ImportRefuellings, [&window] { ImportRefuellingsFrom(window, FuelImportSource::PlainCsv); });
    window.bind(ImportFuelCard, [&window] { ImportRefuellingsFrom(window, FuelImportSource::FuelCard); });
}

} // namespace karvon
