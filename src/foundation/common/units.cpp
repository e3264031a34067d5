/*
 * Converts stored metric figures to the unit in force and formats them for display. One pointer
 * holds that unit for the whole program, metric until `LoadConsumptionUnit` or
 * `UseConsumptionUnit` moves it. The factors and formatters read it at each call, so text made
 * before a switch keeps the old unit.
 */
#include "foundation/common/units.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"

namespace karvon {
namespace {

struct Units {
    const char* label;
    // For the mpg units this is divided by the litres per 100 km, whereas the other two factors
    // are multiplied.
    double consumption;
    double volume;
    double distance;
};

constexpr Units Metric{"l/100 km", 1, 1, 1};
constexpr Units Imperial{"mpg (UK)", 282.4809363, 0.2199692483, 0.6213711922};
constexpr Units American{"mpg (US)", 235.21458, 0.2641720524, 0.6213711922};

const Units* units = &Metric;

} // namespace

void LoadConsumptionUnit() {
    UseConsumptionUnit(static_cast<ConsumptionUnit>(settings::ConsumptionUnit.get()));
}

void UseConsumptionUnit(ConsumptionUnit unit) {
    // A stored number outside the enumeration ends up as metric.
    units = unit == ConsumptionUnit::MpgUk ? &Imperial : unit == ConsumptionUnit::MpgUs ? &American : &Metric;
}

bool MetricUnits() {
    return units == &Metric;
}

double ConsumptionFactor() {
    return units->consumption;
}

double VolumeFactor() {
    return units->volume;
}

double DistanceFactor() {
    return units->distance;
}

QString ConsumptionUnitLabel() {
    return units->label;
}

QString DistanceUnit() {
    return settings::DistanceUnit.get();
}

QString VolumeUnit() {
    return settings::VolumeUnit.get();
}

QString KilometreUnit() {
    return MetricUnits() ? DistanceUnit() : "km";
}

QString LitreUnit() {
    return MetricUnits() ? VolumeUnit() : "l";
}

double ConvertConsumption(double litresPer100Km) {
    if (MetricUnits())
        return litresPer100Km;
    // Miles per gallon fall as consumption rises: 5 l/100 km gives 282.48 / 5, about 56.5 mpg
    // (UK). The test also keeps zero out of the division.
    return litresPer100Km > 0 ? ConsumptionFactor() / litresPer100Km : 0;
}

QString FormatConsumption(double litresPer100Km) {
    return litresPer100Km > 0 ? FormatFixed(ConvertConsumption(litresPer100Km), 2) : " - ";
}

QString FormatDistance(double kilometres) {
    return FormatNumber(kilometres * DistanceFactor(), MetricUnits() ? 0 : 2);
}

QString FormatVolume(double litres) {
    return FormatNumber(litres * VolumeFactor(), 2);
}

} // namespace karvon
