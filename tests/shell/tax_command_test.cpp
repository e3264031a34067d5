/*
 * Runs the tax pack command for two selections in one window and checks which vehicle its dialog
 * has ticked.
 */
#include "shell_test.h"
#include "statistics/tax/ui/export_dialog.h"
#include "statistics/tax/ui/vehicles_box.h"

namespace karvon {
namespace {

using TaxCommand = test::ShellTest;

TEST_F(TaxCommand, StartsWithTheSelectedVehicleUnlessItIsATrailer) {
    const int first = addVehicle("Fabia");
    const int second = addVehicle("Octavia");
    const int trailer = addVehicle("Trailer", {{"typ_vozidla", TypeId(VehicleType::Trailer)}});
    start();
    // Selecting the second car ticks that car; selecting the trailer falls back to the first car,
    // not to the one ticked before.
    for (const auto& [selected, ticked] : {std::pair(second, second), std::pair(trailer, first)}) {
        window_->selectVehicle(selected);
        user_.willUse<tax::TfmTaxExport>([expected = ticked](tax::TfmTaxExport& dialog) {
            EXPECT_THAT(dialog.findChild<tax::VehiclesBox*>()->checkedVehicleIds(), testing::ElementsAre(expected));
        });
        run(Command::TaxPack);
    }
}

} // namespace
} // namespace karvon
