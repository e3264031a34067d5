/*
 * Words the figures of the statistics for display. Amounts arrive in kilometres, litres and litres
 * per 100 km, and are converted to the units in force only here, on their way to text. The
 * captions for scope and period are built from the result, and StatusText joins them with the VAT
 * mode.
 */
#include "statistics/figure_texts.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "registers/lookups.h"
#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

QString DaysText(QDate from, QDate to) {
    return FormatDate(from) + " - " + FormatDate(to);
}

} // namespace

QString FormatDistanceText(double kilometres, int decimals) {
    // The larger number of decimals wins: in miles a request for 0 becomes 1, while a request for
    // 2 stays 2.
    return FigureWithUnit(FormatNumber(kilometres * DistanceFactor(), std::max(decimals, MetricUnits() ? 0 : 1)),
                          DistanceUnit());
}

QString FormatVolumeText(double litres) {
    return FigureWithUnit(FormatVolume(litres), VolumeUnit());
}

QString FormatMoneyText(double amount, int decimals) {
    return WithCurrency(FormatNumber(amount, decimals));
}

QString FormatFuelPriceText(double pricePerLitre) {
    constexpr int mostDecimals = 9;
    // A price per volume is divided by the factor of the volume. The clamp keeps the setting
    // usable: -1 counts as 0 and 12 as 9.
    return FormatMoneyText(pricePerLitre / VolumeFactor(), std::clamp(settings::PriceDecimals.get(), 0, mostDecimals));
}

QString CostPerDistanceTitle() {
    return text::CostPerDistance.format(DistanceUnit());
}

QString FormatCostPerDistance(double costPerKm) {
    return WithCurrency(FormatNumber(costPerKm / DistanceFactor(), 2), DistanceUnit());
}

QString FormatConsumptionText(double litresPer100Km) {
    return litresPer100Km > Negligible ? FigureWithUnit(FormatConsumption(litresPer100Km), ConsumptionUnitLabel())
                                       : NoFigure;
}

QString FormatMinutes(qint64 minutes) {
    // Negative times show as 0 min. From an hour on both parts appear, so 95 gives 1 h 35 min and
    // 60 gives 1 h 0 min.
    if (minutes < 60)
        return FigureWithUnit(QString::number(std::max<qint64>(minutes, 0)), "min");
    return FigureWithUnit(GroupedCount(minutes / 60), "h") + ' ' + FigureWithUnit(QString::number(minutes % 60), "min");
}

QString PeriodCaption(const TStatVysledek& result) {
    // A chosen range is shown as it is, even where records cover less of it. Without one, the
    // dates of the first and last record follow the word for all, if there are records.
    if (const auto& range = result.params.range)
        return DaysText(range->from, range->to);
    if (!result.firstDate.isValid())
        return text::All;
    return FormatText("%s (%s)", text::All, DaysText(result.firstDate, result.lastDate));
}

QString ScopeCaption(const TStatVysledek& result) {
    const TStatVozidloInfo& vehicle = result.vehicle;
    // A fleet is named with its number of vehicles, a single vehicle by its name and plate.
    return vehicle.isFleet ? FormatText("%s (%d)", text::WholeFleet, vehicle.vehicleCount)
                           : VehicleLabel(vehicle.name, vehicle.plate);
}

QString StatusText(const TStatVysledek& result) {
    // Without a vehicle the scope is blank and leaves no separator behind.
    QStringList parts{ScopeCaption(result), FormatText("%s: %s", text::Period, PeriodCaption(result)),
                      result.params.withoutVat ? text::WithoutVat.text() : lng::Dialogs("statWithVAT", "S DPH").text()};
    parts.removeAll(QString());
    return parts.join("  |  ");
}

} // namespace karvon::stats
