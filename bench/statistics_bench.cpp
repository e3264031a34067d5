/*
 * Times a refresh of the statistics window with the whole fleet compared over all years. Period
 * and scope are chosen and painted beforehand, so a round holds only the click on the refresh
 * button and the repaint.
 */
#include "harness/bench.h"
#include "statistics/params.h"
#include "statistics/ui/statistics_dialog.h"

#include <QComboBox>
#include <QPushButton>

namespace karvon::bench {
namespace {

const Row Fleet("statistics: the fleet over all years, with comparisons", {8}, [](Run& run) {
    stats::ChartOptions options;
    TfmStatistiky window(nullptr, run.db, {FirstVehicle, stats::Tab::Comparison}, options);
    // The enum's value serves as the index, so the entries of both boxes must stay in the order of
    // their enums.
    window.findChild<QComboBox*>("cboObdobi")->setCurrentIndex(static_cast<int>(StatPeriod::All));
    window.findChild<QComboBox*>("cboRozsah")->setCurrentIndex(static_cast<int>(StatScope::Fleet));
    Paint(window);
    run.measure([&] {
        window.findChild<QPushButton*>("btnObnovit")->click();
        Paint(window);
    });
});

} // namespace
} // namespace karvon::bench
