/*
 * Opens the tax export for the selected vehicle and refreshes the window if the dialog changed
 * data, however it was closed.
 */
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "statistics/tax/ui/export_dialog.h"
#include "ui/prompts.h"

namespace karvon {

void BindTax(TfmMain& window) {
    window.bind(Command::TaxPack, [&window] {
        const SelectedVehicle& vehicle = window.selection().vehicle();
        // A vehicle that cannot refuel is not handed on; the dialog gets -1 in place of its id.
        tax::TfmTaxExport dialog(&window, window.db(), vehicle.canRefuel() ? vehicle.id : -1);
        RunModal(dialog);
        if (dialog.dataChanged())
            window.selection().notifyDataChanged();
    });
}

} // namespace karvon
