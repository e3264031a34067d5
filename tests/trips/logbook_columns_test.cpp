/*
 * Builds a trip with a single error for each kind of anomaly and collects the titles of the
 * columns that the logbook's style makes bold, in the list and in the tree.
 */
#include "foundation/lang/texts.h"
#include "support/app_test.h"
#include "trips/ui/logbook_columns.h"

namespace karvon {
namespace {

using testing::UnorderedElementsAreArray;

// The parameter pairs an anomaly with the titles of the columns that it concerns.
class LogbookColumnsTest : public test::AppTest,
                           public testing::WithParamInterface<std::pair<TripAnomaly, std::vector<TextKey>>> {};

/// An error stands out in the cells that it is about, and only there, in both shapes of the logbook.
TEST_P(LogbookColumnsTest, AnErrorMarksTheCellsItIsAbout) {
    const auto& [anomaly, keys] = GetParam();
    const TJizda trip{.anomalyFlags = anomaly, .anomalyIsWarning = false};
    // The keys become texts here, while the test runs, so that they can be compared with the
    // titles of the columns.
    std::vector<QString> expected(keys.begin(), keys.end());
    for (const LogbookShape shape : {LogbookShape::List, LogbookShape::Tree}) {
        std::vector<QString> marked;
        for (const Column<TJizda>& column : LogbookColumns(shape)) {
            if (LogbookCellStyle(trip, column).bold)
                marked.push_back(column.header.title);
        }
        // Both a missing and an additional column fail; the order of the columns does not matter.
        EXPECT_THAT(marked, UnorderedElementsAreArray(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Anomalies, LogbookColumnsTest,
    testing::Values(
        std::pair(TripAnomaly::OdometerGap, std::vector{lng::Other("ColOdoStart"), lng::Other("ColOdoEnd")}),
        std::pair(TripAnomaly::InvalidTrip, std::vector{lng::Other("ColOdoStart"), lng::Other("ColOdoEnd")}),
        std::pair(TripAnomaly::TimeOverlap, std::vector{lng::Other("ColDepDate"), lng::Other("ColArrDate")}),
        std::pair(TripAnomaly::PlaceMismatch, std::vector{lng::Other("ColFrom"), lng::Other("ColTo")})));

} // namespace
} // namespace karvon
