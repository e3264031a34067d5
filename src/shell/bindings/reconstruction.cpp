/*
 * Binds the logbook reconstruction wizard and the manager of its batches. Both refresh the window
 * if they changed data, and the wizard can also lead the user on to the logbook page, narrowed to
 * anomalies.
 */
#include "reconstruction/ui/batch_manager_dialog.h"
#include "reconstruction/ui/wizard_dialog.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "trips/ui/logbook_page.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

void RunWizard(TfmMain& window, int vehicleId, BlockedPeriods& blocked) {
    TfmLogbookReconstruction wizard(&window, window.db(), vehicleId, blocked);
    RunModal(wizard);
    // Taken back however the wizard was closed, so the entered periods also survive a cancelled
    // run.
    blocked = wizard.blockedPeriods();
    if (wizard.dataChanged())
        window.selection().notifyDataChanged();
    if (!wizard.openTripsRequested())
        return;
    // The wizard may end on another vehicle than it started with. The logbook follows the
    // selection, so that vehicle is selected before the page is shown and filtered.
    if (wizard.getVehicleId() != window.selection().vehicle().id)
        window.selectVehicle(wizard.getVehicleId());
    window.showPage(PageId::Logbook);
    window.page<TfraJizdy>(PageId::Logbook)->showOnlyAnomalies();
}

} // namespace

void BindReconstruction(TfmMain& window) {
    // The days without trips are stored nowhere, but need not be entered twice in one run.
    window.bindForVehicle(Command::ReconstructionWizard,
                          [&window, blocked = std::make_shared<BlockedPeriods>()](const SelectedVehicle& vehicle) {
                              // The shared pointer lets this handler change the periods although
                              // its captures are const, and makes copies of the handler share one
                              // set.
                              RunWizard(window, vehicle.id, *blocked);
                          });
    window.bindForVehicle(Command::ReconstructionBatches, [&window](const SelectedVehicle& vehicle) {
        if (ShowBatchManager(&window, window.db(), {vehicle.id, vehicle.name}))
            window.selection().notifyDataChanged();
    });
}

} // namespace karvon
