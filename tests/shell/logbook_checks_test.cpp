#include "reconstruction/validation/ui/validation_dialog.h"
#include "shell/shell_test.h"
#include "statistics/tax/ui/export_dialog.h"

namespace karvon {
namespace {

using namespace test;

/// Four windows judge a logbook, each by its own rule. Two missing trips back, which leave two gaps of the odometer,
/// must not read as a clean logbook in any of them.
class LogbookChecks : public ShellTest {
protected:
    LogbookChecks() {
        for (const auto& [day, start, end, destination] :
             {std::tuple(5, 1000, 1200, "Brno"), {7, 1400, 1500, "Plzeň"}, {9, 1600, 1660, "Kolín"}}) {
            const QDateTime departure = WallTime({2026, 1, day}, {7, 0});
            addTrip(car_, departure, start, end,
                    {{"datum_prijezdu", departure.addSecs(4 * 3600)}, {"odkud", "Praha"}, {"kam", destination}});
        }
    }

    const int car_ = addVehicle("Octavia", {{"majitel", 2}, {"vin", "TMBJJ7NE1K0123456"}, {"spotreba", "6,0"}});
};

TEST_F(LogbookChecks, EachCountsWhatItsRuleSays) {
    start();
    run(Command::ShowLogbook);
    EXPECT_EQ(TextOf(*window_, "lblAnomalies"), "Anomalies: 3") << "Both trips of each gap are marked";

    user_.willUse<TfmLogbookValidation>(
        [](TfmLogbookValidation& dialog) { EXPECT_EQ(TextOf(dialog, "lblSouhrn"), "Errors: 2, warnings: 0"); });
    run(Command::ValidateLogbook);

    user_.willAnswer(2);
    run(Command::ExportPdf);
    EXPECT_TRUE(user_.takeMessages().value(0).contains("(errors: 2, warnings: 0)"));

    tax::TfmTaxExport pack(window_.get(), db_, car_);
    Show(pack);
    EXPECT_THAT(TextOf(pack, "mmoPreflight").toStdString(),
                testing::HasSubstr("an overlap or an invalid reading or time: 2.\n\n"));
    EXPECT_TRUE(Find(pack, "btnOpenValidation").isEnabled());
}

} // namespace
} // namespace karvon
