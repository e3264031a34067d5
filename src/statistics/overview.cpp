#include "statistics/overview.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "statistics/arithmetic.h"
#include "statistics/figure_texts.h"

namespace karvon::stats {
namespace {

using Rows = std::vector<MetricRow>;

QString If(bool shown, const QString& text) {
    return shown ? text : QString();
}

QString Figure(bool known, const QString& text) {
    return known ? text : NoFigure;
}

QString Signed(double value, int decimals) {
    return If(value > 0, "+") + FormatFixed(value, decimals);
}

QString Counted(const QString& label, int count) {
    return Labelled(label, QString::number(count));
}

KpiCard ConsumptionCard(const TStatSpotrebaPalivo& fuel) {
    KpiCard card{text::AverageConsumption, FormatConsumptionText(fuel.Consumption)};
    if (fuel.HasComparison)
        card.subtitle = FormatText("%s: %s %% (%s)", lng::Dialogs("statVsManufacturer", "oproti výrobci"),
                                   Signed(fuel.DiffToRatedPct, 2), FormatConsumptionText(fuel.RatedConsumption));
    else if (fuel.RefuelCount > 0)
        card.subtitle = CountText(fuel.RefuelCount, counted::Refuellings);
    return card;
}

QString SourceText(StatDistanceSource source) {
    if (source == StatDistanceSource::Refuellings)
        return lng::Dialogs("statSourceRefuels", "Zdroj: tankování");
    return If(source == StatDistanceSource::Logbook, lng::Dialogs("statSourceLogbook", "Zdroj: kniha jízd"));
}

KpiCard BusinessShareCard(const TStatVysledek& result) {
    const QString title = lng::Dialogs("statBusinessShare", "Podíl služebních jízd");
    if (result.TripDistance <= 0)
        return {title, NoFigure, lng::Dialogs("statNoTripsInPeriod", "Bez záznamů jízd")};
    return {title, FormatFixed(result.BusinessSharePct, 1) + " %",
            FormatDistanceText(result.BusinessDistance) + " / " + FormatDistanceText(result.TripDistance)};
}

MetricRow InspectionRow(const TStatProhlidkaItem& item, bool inFleet) {
    const TextKey days = item.DaysLeft < 0 ? lng::Dialogs("statOverdueDays", "Po termínu: %s")
                                           : lng::Dialogs("statRemainingDays", "Do termínu: %s");
    const TextKey distance = item.KmLeft < 0 ? lng::Dialogs("statOverdueKm", "Překročeno o %s")
                                             : lng::Dialogs("statRemainingKm", "Zbývá %s");
    return {inFleet ? Labelled(item.VehicleName, item.Description) : item.Description,
            Joined({FormatDate(item.DueDate), If(item.HasKm, FormatDistanceText(item.DueOdometer))}, " / "),
            Joined({If(item.HasDate, days.format(CountText(std::abs(item.DaysLeft), counted::Days))),
                    If(item.HasKm, distance.format(FormatDistanceText(std::abs(double(item.KmLeft)))))}),
            MetricRow::Kind::Inspection, item.State};
}

Rows IdentityRows(const TStatVysledek& result) {
    const TStatVozidloInfo& vehicle = result.Vehicle;
    const QString price = FormatMoneyText(vehicle.PurchasePrice, 0);
    if (vehicle.IsFleet)
        return {{text::Scope, ScopeCaption(result), PeriodCaption(result)},
                {lng::Dialogs("statFleetPurchasePrice", "Pořizovací cena flotily"), price}};
    if (vehicle.Id <= 0)
        return {};
    const QString purchased = Labelled(lng::Dialogs("statPurchased", "Pořízeno"), FormatDate(vehicle.PurchaseDate));
    return {
        {text::Vehicle, ScopeCaption(result),
         Joined({vehicle.VehicleTypeName, vehicle.FuelName, If(vehicle.YearMade > 0, QString::number(vehicle.YearMade)),
                 If(!vehicle.Vin.isEmpty(), Labelled("VIN", vehicle.Vin))})},
        {lng::Dialogs("statCurrentOdo", "Aktuální stav tachometru"), FormatDistanceText(vehicle.LastOdometer),
         Joined({If(IsRealDate(vehicle.PurchaseDate), purchased),
                 If(vehicle.PurchasePrice > 0, Labelled(text::Price, price))})}};
}

Rows VehicleSection(const TStatVysledek& result) {
    Rows rows = IdentityRows(result);
    for (const TStatProhlidkaItem& item : result.Vehicle.Inspections)
        rows.push_back(InspectionRow(item, result.Vehicle.IsFleet));
    if (result.Vehicle.Inspections.empty())
        rows.push_back({lng::Buttons("Inspections", "Prohlídky / STK"), NoFigure,
                        lng::Dialogs("statNoWatchedInspections", "Žádné sledované prohlídky")});
    return rows;
}

QString ConsumptionBasis(const TStatSpotrebaPalivo& fuel) {
    if (fuel.Measured)
        return lng::Dialogs("statWeightedFullTanks", "Vážený průměr z cyklů plná -> plná");
    return If(fuel.Consumption > 0,
              lng::Dialogs("statEstimatedFromTotal", "Odhad z celkového objemu a nájezdu v období"));
}

MetricRow RatedComparisonRow(const TStatSpotrebaPalivo& fuel) {
    const QString metric = lng::Dialogs("statCompareManufacturer", "Porovnání se spotřebou výrobce");
    if (!fuel.HasComparison)
        return {metric, NoFigure};
    const double difference = ConvertConsumption(fuel.Consumption) - ConvertConsumption(fuel.RatedConsumption);
    return {metric,
            FormatText("%s %s (%s %%)", Signed(difference, 2), ConsumptionUnitLabel(), Signed(fuel.DiffToRatedPct, 1)),
            Labelled(text::RatedConsumption, FormatConsumptionText(fuel.RatedConsumption))};
}

MetricRow ExtremePriceRow(const QString& caption, const TStatCenaExtrem& price, bool inFleet) {
    const QString metric = caption + ' ' + VolumeUnit();
    if (!price.Valid)
        return {metric, NoFigure};
    return {metric, FormatFuelPriceText(price.PricePerLitre),
            Joined({FormatDate(price.Date), price.StationName}) +
                If(inFleet && !price.VehicleName.isEmpty(), " (" + price.VehicleName + ')')};
}

MetricRow RangeRow(const QString& metric, double range, const QString& volumeCaption, double litres) {
    return {metric, Figure(range > 0, FormatDistanceText(range)),
            If(litres > 0, Labelled(volumeCaption, FormatVolumeText(litres)))};
}

Rows FuelSection(const TStatVysledek& result) {
    const TStatSpotrebaPalivo& fuel = result.Fuel;
    const TStatVozidloInfo& vehicle = result.Vehicle;
    Rows rows{
        {text::AverageConsumption, FormatConsumptionText(fuel.Consumption), ConsumptionBasis(fuel)},
        RatedComparisonRow(fuel),
        {lng::Other("AverPrice", "Průměrná cena").text() + '/' + VolumeUnit(),
         Figure(fuel.PricePerLitre > 0, FormatFuelPriceText(fuel.PricePerLitre)),
         FormatText("%s (%s)", Counted(text::RefuelCount, fuel.RefuelCount),
                    Counted(lng::Dialogs("statFullRefuels", "plných"), fuel.FullRefuelCount))},
        ExtremePriceRow(lng::Dialogs("statLowestFuelPrice", "Nejnižší cena za"), fuel.Cheapest, vehicle.IsFleet),
        ExtremePriceRow(lng::Dialogs("statHighestFuelPrice", "Nejvyšší cena za"), fuel.Dearest, vehicle.IsFleet),
        {lng::Dialogs("statRefueledVsConsumed", "Celkem natankováno / spotřebováno"), FormatVolumeText(fuel.Litres),
         Labelled(lng::Dialogs("statConsumedInCycles", "Spotřebováno v cyklech"),
                  FormatVolumeText(fuel.ConsumptionLitres))},
    };
    if (vehicle.IsFleet)
        return rows;
    rows.push_back(RangeRow(lng::Dialogs("statRangeFullTank", "Odhadovaný dojezd na plnou nádrž"), fuel.RangeKm,
                            lng::Dialogs("dlgVMTankVolume", "Objem nádrže"), vehicle.TankVolume));
    rows.push_back(RangeRow(lng::Dialogs("statRangeReserve", "Odhadovaný dojezd na rezervu"), fuel.ReserveRangeKm,
                            lng::Dialogs("statReserveVolume", "Rezerva"), vehicle.ReserveVolume));
    rows.push_back({lng::Dialogs("statNextRefuelPrediction", "Predikce tachometru pro příští tankování"),
                    Figure(fuel.HasNextRefuel, FormatDistanceText(fuel.NextRefuelOdometer))});
    return rows;
}

Rows CostSection(const TStatVysledek& result) {
    return {
        {lng::Dialogs("statCostPerKm3Levels", "Jednotková cena (PHM | Provoz | Vč. pořízení)"),
         FormatCostPerDistance(result.OperatingCostPerKm),
         FormatText("%s: %s  |  %s: %s", text::FuelOnly, FormatCostPerDistance(result.FuelCostPerKm),
                    lng::Dialogs("statInclPurchase", "Vč. pořízení"),
                    FormatCostPerDistance(result.CostWithPurchasePerKm))},
        {lng::Dialogs("statAvgMonthlyCosts", "Průměrné měsíční náklady"), FormatMoneyText(result.OperatingCostPerMonth),
         lng::Dialogs("statCalculatedOverMonths", "Za %s").format(CountText(result.Months, 1, counted::Months))},
        {text::FuelCosts, FormatMoneyText(result.FuelCost)},
        {lng::Dialogs("statOtherExpenses", "Ostatní výdaje (mimo opravy)"), FormatMoneyText(result.OtherCosts)},
        {lng::Dialogs("statRepairsCountAndCost", "Opravy (počet a cena)"), FormatMoneyText(result.RepairCosts),
         Counted(lng::Dialogs("statCount", "Počet"), result.RepairCount)},
        {lng::Dialogs("statTotalOperatingCosts", "Celkové provozní náklady"), FormatMoneyText(result.OperatingCosts())},
        {text::Incomes, FormatMoneyText(result.Incomes)},
        {lng::Dialogs("statTotalBalance", "Celková bilance (Příjmy - Výdaje)"), FormatMoneyText(result.Balance)},
    };
}

MetricRow TripShareRow(const QString& metric, double distance, double share, int trips) {
    return {metric, FormatDistanceText(distance), FormatText("%.1f %%  (%s)", share, CountText(trips, counted::Trips))};
}

Rows LogbookSection(const TStatVysledek& result) {
    return {
        TripShareRow(text::BusinessTrips, result.BusinessDistance, result.BusinessSharePct, result.BusinessTripCount),
        TripShareRow(text::PrivateTrips, result.PrivateDistance, result.PrivateSharePct, result.PrivateTripCount),
        {lng::Dialogs("statBusinessCostAllocation", "Alokace nákladů na služební jízdy"),
         FormatMoneyText(result.BusinessCosts), lng::Dialogs("statProportionalFormula", "Poměrově dle služebních km")},
        {lng::Dialogs("statTravelAllowancesLogbook", "Cestovní náhrady dle knihy jízd"),
         FormatMoneyText(result.TravelAllowances),
         lng::Dialogs("statInformativeNotInTCO", "Informativní (není přičteno do provozních nákladů)")},
        {lng::Dialogs("statAvgDailyDistance", "Průměrný denní nájezd"), FormatDistanceText(result.KmPerDay, 1),
         lng::Dialogs("statPeriodDays", "Za %s").format(CountText(result.Days, counted::Days))},
        {lng::Dialogs("statAvgTripLength", "Průměrná délka jedné jízdy"),
         Figure(result.TripCount > 0, FormatDistanceText(result.KmPerTrip, 1)),
         Counted(text::TripCount, result.TripCount)},
        {lng::Dialogs("statTotalTimeOnRoad", "Celkový čas strávený na cestách"), FormatMinutes(result.MinutesOnRoad)},
        {lng::Dialogs("statAvgRefuelInterval", "Průměrný interval mezi tankováními"),
         Figure(result.AvgRefuelIntervalDays > 0, CountText(result.AvgRefuelIntervalDays, 1, counted::Days))},
    };
}

Rows TyreSection(const TStatVysledek& result) {
    const auto row = [](const QString& metric, double distance, int changes) {
        return MetricRow{metric, FormatDistanceText(distance),
                         Counted(lng::Dialogs("statTyreChanges", "Počet přezutí"), changes)};
    };
    const TStatPneuVernost& tyres = result.TyresLoyalty;
    return {row(lng::Dialogs("statTyresSummer", "Letní pneumatiky"), tyres.SummerKm, tyres.SummerChanges),
            row(lng::Dialogs("statTyresWinter", "Zimní pneumatiky"), tyres.WinterKm, tyres.WinterChanges),
            row(lng::Dialogs("statTyresAllSeason", "Celoroční pneumatiky"), tyres.UniversalKm, tyres.UniversalChanges)};
}

struct Section {
    TextKey title;
    Rows (*rows)(const TStatVysledek&);
};

constexpr Section Sections[]{
    {lng::Dialogs("statSecVehicleTerms", "Vozidlo a termíny"), VehicleSection},
    {lng::Dialogs("statSecFuel", "Spotřeba a palivo"), FuelSection},
    {lng::Dialogs("statSecTCO", "Náklady a efektivita (TCO)"), CostSection},
    {lng::Dialogs("statSecLogbook", "Kniha jízd a provoz"), LogbookSection},
    {lng::Dialogs("statSecTyresLoyalty", "Pneumatiky a věrnost"), TyreSection},
};

} // namespace

std::array<KpiCard, KpiCardCount> KpiCards(const TStatVysledek& result) {
    const QString monthly = FormatMoneyText(result.OperatingCostPerMonth) + '/' + lng::Other("Month", "měs.").text();
    return {ConsumptionCard(result.Fuel),
            {text::TotalCosts, FormatMoneyText(result.OperatingCosts()),
             Joined({If(result.Params.WithoutVat, text::WithoutVat), monthly})},
            {CostPerDistanceTitle(), Figure(result.Distance > 0, FormatCostPerDistance(result.OperatingCostPerKm)),
             Labelled(text::FuelOnly, FormatCostPerDistance(result.FuelCostPerKm))},
            {text::DistanceDriven, FormatDistanceText(result.Distance), SourceText(result.DistanceSource)},
            BusinessShareCard(result)};
}

QStringList MetricHeaders() {
    return {text::Metric, lng::Dialogs("statValue", "Hodnota"), lng::Other("ColNote", "Poznámka / detail")};
}

std::vector<MetricRow> MetricRows(const TStatVysledek& result) {
    Rows rows;
    for (int number = 1; const Section& section : Sections) {
        rows.push_back({.metric = FormatText("%d. %s", number++, section.title), .kind = MetricRow::Kind::Section});
        std::ranges::move(section.rows(result), std::back_inserter(rows));
    }
    return rows;
}

} // namespace karvon::stats
