/*
 * Runs logbook commands against the real page and editor, and checks the labels, the anomaly
 * switch and its stored setting.
 */
#include "foundation/common/settings/trips.h"
#include "shell/shell_test.h"
#include "trips/ui/editor_dialog.h"
#include "trips/ui/logbook_page.h"

namespace karvon {
namespace {

using LogbookCommands = test::ShellTest;

TEST_F(LogbookCommands, TheAnomalySwitchIsRememberedOnlyWhenTheUserTurnsIt) {
    const int vehicle = addVehicle();
    addTrip(vehicle, QDate(2026, 5, 1), 0, 100);
    addTrip(vehicle, QDate(2026, 5, 2), 150, 200);
    start();
    run(Command::ShowLogbook);
    // The first trip ends at 100 and the second starts at 150. Both trips beside the gap count,
    // hence 2.
    EXPECT_EQ(test::TextOf(*window_, "lblAnomalies"), "Anomalies: 2");
    test::Snapshot(*window_, "main-logbook");
    run(Command::AnomalyCheck);

    // A second start shows whether the choice made by the command was stored.
    start();
    const QAction* anomalySwitch = window_->commands().action(Command::AnomalyCheck);
    EXPECT_FALSE(anomalySwitch->isChecked());
    window_->showPage(PageId::Logbook);
    window_->page<TfraJizdy>(PageId::Logbook)->showOnlyAnomalies();
    EXPECT_EQ(test::TextOf(*window_, "lblAnomalies"), "Anomalies only: 2");
    EXPECT_TRUE(anomalySwitch->isChecked());
    // Asking for the anomalies alone ticks the switch, but the stored choice stays off.
    EXPECT_FALSE(settings::AnomalyCheck.get());
}

TEST_F(LogbookCommands, ANewTripCanBeEnteredFromAnyPage) {
    addTrip(addVehicle(), QDate(2026, 5, 1), 0, 100);
    start();
    user_.willUse<TfmJizdyEdit>([](TfmJizdyEdit& editor) {
        test::Click(editor, "btTrvaniCesty60");
        test::Type(editor, "ledTachoCil", "130");
        test::Click(editor, "btOk");
    });
    run(Command::NewTrip);
    run(Command::ShowLogbook);
    EXPECT_EQ(test::TextOf(*window_, "lblStatusRight"), "Trips: 2");
}

} // namespace
} // namespace karvon
