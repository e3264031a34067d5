/*
 * Times the check of the first vehicle's logbook over all its years, in a dialog built once and
 * preset anew each round.
 */
#include "harness/bench.h"
#include "reconstruction/validation/ui/validation_dialog.h"

namespace karvon::bench {
namespace {

const Row Validate("validation: the first vehicle's ten years", {6}, [](Run& run) {
    TfmLogbookValidation dialog(nullptr, run.db);
    Paint(dialog);
    run.measure([&] {
        dialog.preset(FirstVehicle, FleetYears);
        Paint(dialog);
    });
});

} // namespace
} // namespace karvon::bench
