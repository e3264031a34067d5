/*
 * Checks which dialogs the window's commands lead to with and without a selected vehicle, by
 * queuing a handler for each dialog before the command runs.
 */
#include "shell/shell_test.h"

#include <QLabel>

namespace karvon {
namespace {

using namespace test;
using RegisterCommands = ShellTest;

TEST_F(RegisterCommands, TheNoVehicleNoticeLeadsToAFirstVehicle) {
    // Fails the test if it is reached, as there is no vehicle yet to pass to it.
    start().bindForVehicle(Command::Statistics, [](const SelectedVehicle&) { ADD_FAILURE() << "The command ran"; });
    // Handlers are used in the order of queuing: the notice takes this one, and the dialog behind
    // its link takes the next.
    user_.willUse<QDialog>([](QDialog& notice) { emit Find<QLabel>(notice, "lbOdkaz").linkActivated({}); });
    user_.willUse<QDialog>([](QDialog& vehicles) {
        Type(vehicles, "ledNazev", "Fabia");
        Type(vehicles, "ledSPZ", "1AB 2345");
        Click(vehicles, "btUlozit");
    });
    window_->commands().run(Command::Statistics);
    Settle();
    ASSERT_EQ(window_->vehicles().size(), 1);
    EXPECT_EQ(window_->vehicles().front().name, "Fabia");
}

TEST_F(RegisterCommands, NotesOpenForTheSelectedVehicleAndFromTheDashboardForAll) {
    const int id = addVehicle("Fabia");
    start().selectVehicle(id);
    for (const auto& entry : {std::pair{Command::Notes, "Fabia"}, {Command::AllNotes, "All vehicles"}}) {
        user_.willUse<QDialog>([&](QDialog& notes) { EXPECT_EQ(TextOf(notes, "cboVozidlo"), entry.second); });
        run(entry.first);
    }
}

} // namespace
} // namespace karvon
