/*
 * Drives the reconstruction wizard from the main window and checks that the warning link in its
 * second step brings the user to the logbook of the vehicle with the faulty trips.
 */
#include "reconstruction/ui/wizard_dialog.h"
#include "shell/shell_test.h"

#include <QLabel>

namespace karvon {
namespace {

using namespace test;
using ReconstructionCommandsTest = ShellTest;

TEST_F(ReconstructionCommandsTest, AFaultyTripLeadsFromTheWizardToItsVehiclesLogbook) {
    addVehicle("Fabia");
    const int other = addVehicle("Octavia");
    addTrip(other, QDate(2026, 3, 2), 1000, 1200);
    // Starts at 1100 although the trip of the day before ended at 1200, so the two odometer ranges
    // overlap by 100.
    addTrip(other, QDate(2026, 3, 3), 1100, 1300);
    start();

    user_.willUse<TfmLogbookReconstruction>([](TfmLogbookReconstruction& wizard) {
        Choose(wizard, "cboVozidlo", "Octavia");
        Click(wizard, "btnDalsi");
        emit Find<QLabel>(wizard, "lblKrok2Varovani").linkActivated({});
    });
    run(Command::ReconstructionWizard);
    EXPECT_EQ(window_->selection().vehicle().id, other);
    EXPECT_EQ(window_->currentPageId(), PageId::Logbook);
    EXPECT_TRUE(window_->commands().action(Command::AnomalyCheck)->isChecked());
}

} // namespace
} // namespace karvon
