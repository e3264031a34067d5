#pragma once

#include <QString>

namespace karvon {

// Stored values are kilometres, litres and litres per 100 km. The factors apply only to what is shown.

/// As stored in the settings.
enum class ConsumptionUnit { Metric, MpgUk, MpgUs };

/// Puts the unit of the settings file in force.
void LoadConsumptionUnit();

/// Puts a unit in force without saving it.
void UseConsumptionUnit(ConsumptionUnit unit);

bool MetricUnits();
double ConsumptionFactor();

/// Prices per volume unit are kept with this many decimals, as those of some countries have.
inline constexpr int UnitPriceDecimals = 3;
double VolumeFactor();
double DistanceFactor();
QString ConsumptionUnitLabel();

// The unit words of the settings.
QString DistanceUnit();
QString VolumeUnit();

// The words for figures that stay in kilometres and litres whatever unit is in force.
QString KilometreUnit();
QString LitreUnit();

double ConvertConsumption(double litresPer100Km);

// Converted numbers without a unit word.
QString FormatConsumption(double litresPer100Km);
QString FormatDistance(double kilometres);
QString FormatVolume(double litres);

} // namespace karvon
