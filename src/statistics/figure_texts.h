#pragma once

#include "foundation/common/phrases.h"
#include "foundation/lang/texts.h"
#include "statistics/result.h"

// How the statistics word their figures: converted to the units in force, and followed by the unit.
namespace karvon::stats {

/// Stands for a figure that cannot be told.
inline const QString NoFigure = "---";

/// Miles get at least one decimal.
QString FormatDistanceText(double kilometres, int decimals = 0);
QString FormatVolumeText(double litres);
QString FormatMoneyText(double amount, int decimals = 2);
QString FormatFuelPriceText(double pricePerLitre);
QString FormatCostPerDistance(double costPerKm);

/// "Cost per km", or per mile when distances are in miles.
QString CostPerDistanceTitle();
QString FormatConsumptionText(double litresPer100Km);
QString FormatMinutes(qint64 minutes);

QString PeriodCaption(const TStatVysledek& result);
QString ScopeCaption(const TStatVysledek& result);

/// Scope, period and VAT mode in one line.
QString StatusText(const TStatVysledek& result);

/// The captions that several pages share.
namespace text {

inline constexpr TextKey All = lng::Other("All_Vse", "Vše");
inline constexpr TextKey AverageConsumption = lng::Other("AverageCons", "Průměrná spotřeba");
inline constexpr TextKey BusinessTrips = lng::Dialogs("statBusinessTrips", "Služební jízdy");
inline constexpr TextKey CostPerDistance = lng::Dialogs("statCostPerKm", "Náklady na 1 %s");
inline constexpr TextKey DistanceDriven = lng::Dialogs("statDrivenKm", "Ujetá vzdálenost");
inline constexpr TextKey Fuel = lng::Other("FuelType", "Palivo");
inline constexpr TextKey FuelCosts = lng::Dialogs("statFuelCosts", "Výdaje za PHM");
inline constexpr TextKey FuelOnly = lng::Dialogs("statFuelOnlyShort", "Jen PHM");
inline constexpr TextKey Incomes = lng::MenuTools("Incomes", "Příjmy");
inline constexpr TextKey Metric = lng::Dialogs("statMetric", "Ukazatel");
inline constexpr TextKey Period = lng::Other("Period", "Období");
inline constexpr TextKey Price = lng::Other("ColPrice", "Cena");
inline constexpr TextKey Print = lng::MenuMain("Print", "Tisk");
inline constexpr TextKey PrivateTrips = lng::Dialogs("statPrivateTrips", "Soukromé jízdy");
inline constexpr TextKey RatedConsumption = lng::Dialogs("statManufacturerValue", "Spotřeba výrobce");
inline constexpr TextKey RefuelCount = lng::Dialogs("statRefuelCount", "Počet tankování");
inline constexpr TextKey Scope = lng::Dialogs("statScope", "Rozsah");
inline constexpr TextKey Statistics = lng::MenuTools("Statistics", "Statistiky a grafy");
inline constexpr TextKey TotalCosts = lng::Dialogs("statTotalCosts", "Celkové náklady");
inline constexpr TextKey TripCount = lng::Dialogs("statTripCount", "Počet jízd");
inline constexpr TextKey TripKind = lng::Dialogs("statTripType", "Typ jízd");
inline constexpr TextKey Vehicle = lng::MenuTools("Vehicle", "Vozidlo");
inline constexpr TextKey WholeFleet = lng::Dialogs("statWholeFleet", "Celá flotila");
inline constexpr TextKey WithoutVat = lng::Dialogs("statWithoutVAT", "Bez DPH");

} // namespace text
} // namespace karvon::stats
