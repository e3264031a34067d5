/*
 * Runs the statistics and the driver comparison commands one after the other and checks the page
 * and options that each opened dialog shows.
 */
#include "shell_test.h"
#include "statistics/ui/statistics_dialog.h"

#include <QCheckBox>
#include <QRadioButton>

namespace karvon::test {
namespace {

using StatisticsCommands = ShellTest;

TEST_F(StatisticsCommands, OpenTheirPageAndShareTheChartOptions) {
    const int vehicle = addVehicle();
    start().selectVehicle(vehicle);
    user_.willUse<TfmStatistiky>([](TfmStatistiky& dialog) {
        EXPECT_TRUE(Find(dialog, "tabPrehled").isVisible());
        Find<QTabWidget>(dialog, "PageControl1").setCurrentIndex(1);
        Click(dialog, "cbGrafHodnoty");
    });
    run(Command::Statistics);
    user_.willUse<TfmStatistiky>([](TfmStatistiky& dialog) {
        EXPECT_TRUE(Find(dialog, "tabSrovnani").isVisible());
        EXPECT_TRUE(Find<QRadioButton>(dialog, "rbSrovnaniRidici").isChecked());
        // The click in the first dialog unticked the box, and the dialog of the other command
        // finds it so, since both share the option.
        EXPECT_FALSE(Find<QCheckBox>(dialog, "cbGrafHodnoty").isChecked());
    });
    run(Command::CompareDrivers);
}

} // namespace
} // namespace karvon::test
