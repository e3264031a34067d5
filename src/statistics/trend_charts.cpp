/*
 * Turns the figures of a finished result into chart descriptions: a title, a unit, a plot and the
 * display switches. One builder for each trend picks its list of figures, converts them into the
 * units on display where needed and returns a chart without a title. `TrendChart` is the way in:
 * `Untitled` chooses the builder by the enumeration, and the title and the switches are then set
 * in one place for all. No chart is kept between calls, so a changed unit takes a new call.
 */
#include "statistics/trend_charts.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/units.h"
#include "statistics/figure_texts.h"

namespace karvon::stats {
namespace {

template <typename Month>
QStringList Labels(const std::vector<Month>& months) {
    QStringList labels;
    for (const Month& month : months)
        labels << month.label;
    return labels;
}

// The figure is a pointer to a member, which `std::invoke` reads from each month, so one function
// serves series of costs and of distances. The factor converts kilometres; amounts of money pass
// with 1. The values keep the order of `Labels`, month by month.
template <typename Month, typename Figure>
QList<double> Values(const std::vector<Month>& months, Figure figure, double factor = 1) {
    QList<double> values;
    for (const Month& month : months)
        values << std::invoke(figure, month) * factor;
    return values;
}

Chart ChartConsumption(const TStatGrafyData& data) {
    TimePlot plot{lng::Other("ColAverage", "Spotřeba"), Blue};
    for (const TStatBodCasovy& point : data.consumptionPoints)
        plot.points.push_back({point.date, Round2(ConvertConsumption(point.value))});
    // An average or rated consumption of 0 or less draws no line. The title is made from the
    // figure as stored, while the line's position needs it converted like the points, or the two
    // would not share a scale.
    const auto addLevel = [&](const QString& title, double consumption, Hue hue, Qt::PenStyle style) {
        if (consumption > 0)
            plot.levels.push_back({FormatText("%s (%s)", title, FormatConsumptionText(consumption)),
                                   ConvertConsumption(consumption), hue, style});
    };
    addLevel(text::AverageConsumption, data.avgConsumption, Orange, Qt::DashLine);
    addLevel(text::RatedConsumption, data.ratedConsumption, Green, Qt::DotLine);
    return {.unit = ConsumptionUnitLabel(), .plot = std::move(plot)};
}

Chart ChartFuelPrice(const TStatGrafyData& data) {
    TimePlot plot{text::Price.text() + '/' + VolumeUnit(), Amber};
    // A price for a volume is divided by the factor, not multiplied: with a factor of 0.25 a price
    // of 40 becomes 160.
    for (const TStatBodCasovy& point : data.pricePoints)
        plot.points.push_back({point.date, point.value / VolumeFactor()});
    return {.unit = CurrencySymbol() + '/' + VolumeUnit(), .plot = std::move(plot)};
}

Chart ChartMonthlyCosts(const TStatGrafyData& data) {
    using Month = TStatMesicniNakladyBod;
    const auto& months = data.monthlyCosts;
    const MonthPlot plot{
        Labels(months),
        {{text::FuelOnly, Blue, Values(months, &Month::fuel)},
         {lng::Dialogs("statOtherExpensesShort", "Ostatní výdaje"), Amber, Values(months, &Month::other)},
         {lng::Buttons("Repairs", "Opravy"), Orange, Values(months, &Month::repairs)}}};
    return {.unit = CurrencySymbol(), .plot = plot};
}

Chart ChartExpenseStructure(const TStatGrafyData& data, bool asBars) {
    ItemPlot plot{asBars ? ItemPlot::Shape::Columns : ItemPlot::Shape::Pie};
    for (const TStatKategorieVydajuBod& slice : data.expenseCategories) {
        // A category without a name is shown as fuel or as other, so no item is left without a
        // label.
        const QString unnamed = slice.isFuel ? text::FuelOnly : lng::Other("Other", "Ostatní");
        // A refund has no share in a pie.
        if (asBars || slice.amount > 0)
            plot.items.push_back({slice.name.isEmpty() ? unnamed : slice.name, slice.amount});
    }
    // A pie has no value axis, so it needs no unit.
    return {.unit = asBars ? CurrencySymbol() : QString(), .plot = std::move(plot)};
}

Chart ChartMonthlyDistance(const TStatGrafyData& data) {
    using Month = TStatMesicniNajezdBod;
    const auto& months = data.monthlyDistance;
    const MonthPlot plot{Labels(months),
                         {{text::BusinessTrips, Blue, Values(months, &Month::businessKm, DistanceFactor())},
                          {text::PrivateTrips, Green, Values(months, &Month::privateKm, DistanceFactor())}}};
    return {.unit = DistanceUnit(), .plot = plot};
}

Chart ChartMonthlyBalance(const TStatGrafyData& data) {
    using Month = TStatMesicniNakladyBod;
    const auto& months = data.monthlyCosts;
    // Incomes and costs stand side by side; stacked, they would add up to a sum without meaning.
    const MonthPlot plot{
        .months = Labels(months),
        .series = {{text::Incomes, Green, Values(months, &Month::incomes)},
                   {lng::MenuTools("Expenditures", "Výdaje celkem"), Orange, Values(months, &Month::costs)}},
        .stacked = false};
    return {.unit = CurrencySymbol(), .plot = plot};
}

Chart Untitled(const TStatGrafyData& data, Trend trend, ChartOptions options) {
    switch (trend) {
    case Trend::FuelPrice:
        return ChartFuelPrice(data);
    case Trend::MonthlyCosts:
        return ChartMonthlyCosts(data);
    case Trend::ExpenseStructure:
        return ChartExpenseStructure(data, options.structureAsBars);
    case Trend::MonthlyDistance:
        return ChartMonthlyDistance(data);
    case Trend::MonthlyBalance:
        return ChartMonthlyBalance(data);
    // Shares the way out with a number outside the enumeration, so a chart is returned in either
    // case.
    case Trend::Consumption:
        break;
    }
    return ChartConsumption(data);
}

} // namespace

QStringList TrendNames() {
    return {lng::Dialogs("statChartConsumption", "Vývoj spotřeby v čase"),
            lng::Dialogs("statChartFuelPrice", "Vývoj ceny paliva v čase"),
            lng::Dialogs("statChartMonthlyCosts", "Měsíční náklady na provoz"),
            lng::Dialogs("statChartExpenseStructure", "Struktura výdajů dle kategorií"),
            lng::Dialogs("statChartMonthlyDistance", "Měsíční nájezd"),
            lng::Dialogs("statChartMonthlyBalance", "Měsíční bilance")};
}

Chart TrendChart(const TStatVysledek& result, Trend trend, ChartOptions options) {
    Chart chart = Untitled(result.charts, trend, options);
    // `value` gives an empty text for an index out of range, where `[]` would be an error.
    chart.title = TrendNames().value(static_cast<int>(trend)) + " — " + ScopeCaption(result);
    chart.showValues = options.values;
    chart.showLegend = options.legend;
    return chart;
}

} // namespace karvon::stats
