/*
 * Opens the allowance rate editor and the trip cost calculator as modal dialogs. The rates
 * directory and the selected vehicle are looked up when the command runs, not when it is bound.
 */
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "trips/rates/travel_rates.h"
#include "trips/ui/rate_editor_dialog.h"
#include "trips/ui/trip_cost_dialog.h"
#include "ui/prompts.h"

namespace karvon {

void BindRates(TfmMain& window) {
    window.bind(Command::AllowanceRates, [&window] {
        TfmSazbyEdit editor(&window, RatesDirectory(window.db()));
        RunModal(editor);
    });
    window.bind(Command::TripCosts, [&window] {
        TfmNaklady calculator(&window, window.db(), window.selection().vehicle());
        RunModal(calculator);
    });
}

} // namespace karvon
