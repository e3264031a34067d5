/*
 * Opens the statistics dialog from three commands that differ in the first tab and in what is
 * compared. They share one ShowStatistics lambda and, through it, one set of chart options.
 */
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "statistics/ui/statistics_dialog.h"
#include "ui/prompts.h"

namespace karvon {

void BindStatistics(TfmMain& window) {
    using stats::ComparisonMode;
    using stats::Tab;
    // Each handler copies this lambda, but the copies point to the same ChartOptions, so every
    // dialog opened in one run of the program is given the same object.
    const auto ShowStatistics = [&window, options = std::make_shared<stats::ChartOptions>()](Tab tab,
                                                                                             ComparisonMode mode) {
        // A negative id is raised to 0: -1 becomes 0, while 5 stays 5.
        const int vehicleId = std::max(0, window.selection().vehicle().id);
        TfmStatistiky dialog(&window, window.db(), {vehicleId, tab, mode}, *options);
        RunModal(dialog);
    };
    window.bindForVehicle(Command::Statistics,
                          [=](const SelectedVehicle&) { ShowStatistics(Tab::Overview, ComparisonMode::Vehicles); });
    window.bind(Command::CompareVehicles, [=] { ShowStatistics(Tab::Comparison, ComparisonMode::Vehicles); });
    window.bind(Command::CompareDrivers, [=] { ShowStatistics(Tab::Comparison, ComparisonMode::Drivers); });
}

} // namespace karvon
