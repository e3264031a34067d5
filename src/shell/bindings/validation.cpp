#include "foundation/common/clock.h"
#include "reconstruction/validation/ui/validation_dialog.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {

void BindValidation(TfmMain& window) {
    window.bindForVehicle(Command::ValidateLogbook, [&window](const SelectedVehicle& vehicle) {
        const DateRange thisYear{{Today().year(), 1, 1}, Today()};
        if (ShowLogbookValidation(&window, window.db(), vehicle.id, thisYear))
            window.selection().notifyDataChanged();
    });
}

} // namespace karvon
