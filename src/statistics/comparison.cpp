/*
 * Turns the comparison rows of a computed result into a bar chart of one metric or a text table of
 * all figures. Two constant arrays, one for vehicles and one for drivers, pair each metric's title
 * with the function that reads it from a row. The list of titles and the chart both go by
 * positions in these arrays, so a metric index means the same in both. The mode decides which
 * array and which rows are used, and nothing is computed anew except unit conversions.
 */
#include "statistics/comparison.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/units.h"
#include "registers/lookups.h"
#include "statistics/figure_texts.h"

namespace karvon::stats {
namespace {

using Vehicle = TStatSrovnaniVozidloItem;
using Driver = TStatSrovnaniRidicItem;

/// Nothing leaves the row out of the chart.
using BarValue = std::optional<double>;

// The value is a plain function pointer, so the lambdas in the arrays below must not capture
// anything.
template <typename Row>
struct Metric {
    TextKey title;
    int decimals;
    BarValue (*value)(const Row&);
};

// The order here is the order of ComparisonMetrics, and callers choose by position. Distances are
// multiplied by the unit factor and costs per distance divided by it: with a factor of 0.5, 100 km
// would show as 50 and a cost of 10 per km as 20.
constexpr std::array<Metric<Vehicle>, 4> VehicleMetrics{{
    {text::AverageConsumption, 2,
     [](const Vehicle& row) {
         // A vehicle without a measured consumption gets no bar, rather than a bar of length 0
         // that would look like the most economical one.
         return row.consumption > 0 ? BarValue(ConvertConsumption(row.consumption)) : BarValue();
     }},
    {text::CostPerDistance, 2, [](const Vehicle& row) { return BarValue(row.costPerKm / DistanceFactor()); }},
    {text::TotalCosts, 2, [](const Vehicle& row) { return BarValue(row.operatingCosts); }},
    {text::DistanceDriven, 2, [](const Vehicle& row) { return BarValue(row.distance * DistanceFactor()); }},
}};

// Time is charted in decimal hours, because a bar needs a single number: 95 minutes become 1.58.
constexpr std::array<Metric<Driver>, 4> DriverMetrics{{
    {text::DistanceDriven, 0, [](const Driver& row) { return BarValue(row.distance * DistanceFactor()); }},
    {text::TripCount, 0, [](const Driver& row) { return BarValue(row.tripCount); }},
    {lng::Dialogs("statTimeOnRoad", "Čas na cestách (hod)"), 2,
     [](const Driver& row) { return BarValue(Round2(static_cast<double>(row.minutesOnRoad) / 60)); }},
    {text::RefuelCount, 0, [](const Driver& row) { return BarValue(row.refuelCount); }},
}};

QString LabelOf(const Vehicle& row) {
    return VehicleLabel(row.name, row.plate);
}

QString LabelOf(const Driver& row) {
    return row.name;
}

QStringList Titles(const auto& metrics) {
    QStringList titles;
    // A title per distance names the unit in use; the others have no placeholder.
    for (const auto& metric : metrics)
        titles << metric.title.format(DistanceUnit());
    return titles;
}

template <typename Row>
ItemPlot Bars(const std::vector<Row>& rows, const Metric<Row>& metric) {
    ItemPlot plot{.shape = ItemPlot::Shape::Rows, .decimals = metric.decimals};
    for (const Row& row : rows) {
        // This tests whether there is a value, not whether it differs from 0, so a vehicle with no
        // costs still has its bar. The rows keep their order, which for vehicles computed by the
        // engine is by operating costs, whatever metric is shown.
        if (const BarValue value = metric.value(row))
            plot.items.push_back({LabelOf(row), *value});
    }
    return plot;
}

TextTable VehicleTable(const std::vector<Vehicle>& rows) {
    TextTable table{{text::Vehicle, text::AverageConsumption, CostPerDistanceTitle(), text::TotalCosts, text::FuelCosts,
                     text::DistanceDriven}};
    // The cells must follow the order of the headers above. A cost per distance has no meaning
    // without any distance, so that cell then holds NoFigure.
    for (const Vehicle& row : rows)
        table.rows.push_back({LabelOf(row), FormatConsumptionText(row.consumption),
                              row.distance > 0 ? FormatCostPerDistance(row.costPerKm) : NoFigure,
                              FormatMoneyText(row.operatingCosts), FormatMoneyText(row.fuelCost),
                              FormatDistanceText(row.distance)});
    return table;
}

TextTable DriverTable(const std::vector<Driver>& rows) {
    TextTable table{{lng::Other("ColDriver", "Řidič"), text::DistanceDriven, text::BusinessTrips, text::TripCount,
                     lng::Dialogs("statTimeOnRoadShort", "Čas na cestách"), text::RefuelCount}};
    for (const Driver& row : rows)
        table.rows.push_back({LabelOf(row), FormatDistanceText(row.distance), FormatDistanceText(row.businessKm),
                              GroupedCount(row.tripCount), FormatMinutes(row.minutesOnRoad),
                              GroupedCount(row.refuelCount)});
    return table;
}

} // namespace

QString ComparisonTitle(ComparisonMode mode) {
    return mode == ComparisonMode::Vehicles ? lng::Dialogs("dlgStatVehicleComparison", "Porovnání vozidel")
                                            : lng::Dialogs("dlgStatDriverComparison", "Porovnání řidičů");
}

QStringList ComparisonMetrics(ComparisonMode mode) {
    return mode == ComparisonMode::Vehicles ? Titles(VehicleMetrics) : Titles(DriverMetrics);
}

// The metric must lie within the array of the given mode, since at() throws for any other
// position. The legend is off because every bar carries its own label.
Chart ComparisonChart(const TStatVysledek& result, ComparisonMode mode, int metric) {
    return {.title = ComparisonTitle(mode) + " — " + ComparisonMetrics(mode).value(metric),
            .plot = mode == ComparisonMode::Vehicles ? Bars(result.vehicleComparison, VehicleMetrics.at(metric))
                                                     : Bars(result.driverComparison, DriverMetrics.at(metric)),
            .showLegend = false};
}

TextTable ComparisonTable(const TStatVysledek& result, ComparisonMode mode) {
    return mode == ComparisonMode::Vehicles ? VehicleTable(result.vehicleComparison)
                                            : DriverTable(result.driverComparison);
}

} // namespace karvon::stats
