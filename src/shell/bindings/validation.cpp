/*
 * Gives the logbook page a way to count and to show validation findings, and binds the command
 * that validates the selected vehicle's logbook. Both work on a vehicle and a range of days.
 */
#include "foundation/common/clock.h"
#include "reconstruction/validation/ui/validation_dialog.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "trips/ui/logbook_page.h"

namespace karvon {

void BindValidation(TfmMain& window) {
    const auto countFindings = [&window](int vehicleId, DateRange days) {
        // The settings are fetched anew for each count, so it follows the vehicle's current ones.
        const TLogbookValidator result =
            db::Read(window.db(), TLogbookValidator::validate, vehicleId, days, ValidationSettings::current(vehicleId));
        return LogbookPreCheck::Counts{result.errorCount, result.warningCount};
    };
    const auto showFindings = [&window](int vehicleId, DateRange days) {
        if (ShowLogbookValidation(&window, window.db(), vehicleId, days))
            window.selection().notifyDataChanged();
    };
    // The page is used without a null check, so BindTrips must have added it by now.
    window.page<TfraJizdy>(PageId::Logbook)->setPreCheck({countFindings, showFindings});
    window.bindForVehicle(Command::ValidateLogbook, [showFindings](const SelectedVehicle& vehicle) {
        // Covers the current year so far: on 14 March, the range runs from 1 January to 14 March.
        showFindings(vehicle.id, {{Today().year(), 1, 1}, Today()});
    });
}

} // namespace karvon
