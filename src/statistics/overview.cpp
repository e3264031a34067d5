/*
 * Turns a computed result into the texts of the key figure cards and of the metric table.
 * MetricRows walks the Sections table, puts a numbered heading before each section and appends the
 * rows that the section's function returns. The small helpers at the top decide whether a figure,
 * a placeholder or an empty text appears. No state is kept between calls; the amounts come ready
 * from the result, and this code chooses their wording, unit and order.
 */
#include "statistics/overview.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "statistics/arithmetic.h"
#include "statistics/figure_texts.h"

namespace karvon::stats {
namespace {

using Rows = std::vector<MetricRow>;

// The text is an argument and so is built before the condition is looked at; the condition only
// decides whether it is shown, and cannot guard the formatting itself.
QString If(bool shown, const QString& text) {
    return shown ? text : QString();
}

// Unlike If, an unknown figure leaves a visible placeholder, so that a value cell does not look
// forgotten.
QString Figure(bool known, const QString& text) {
    return known ? text : NoFigure;
}

// Adds only the plus, as a minus comes with the formatted number. Zero stays without a sign.
QString Signed(double value, int decimals) {
    return If(value > 0, "+") + FormatFixed(value, decimals);
}

// Takes a finished text, which leaves the number of decimals and the sign to the caller.
QString Percent(const QString& figure) {
    return FigureWithUnit(figure, "%");
}

QString Counted(const QString& label, int count) {
    return Labelled(label, GroupedCount(count));
}

KpiCard ConsumptionCard(const TStatSpotrebaPalivo& fuel) {
    KpiCard card{text::AverageConsumption, FormatConsumptionText(fuel.consumption)};
    // The comparison with the rated consumption takes precedence; without it the number of
    // refuellings shows what the figure rests on, and with neither the subtitle stays empty.
    if (fuel.hasComparison)
        card.subtitle =
            FormatText("%s: %s (%s)", lng::Dialogs("statVsManufacturer", "oproti výrobci"),
                       Percent(Signed(fuel.diffToRatedPct, 2)), FormatConsumptionText(fuel.ratedConsumption));
    else if (fuel.refuelCount > 0)
        card.subtitle = CountText(fuel.refuelCount, counted::Refuellings);
    return card;
}

QString SourceText(StatDistanceSource source) {
    if (source == StatDistanceSource::Refuellings)
        return lng::Dialogs("statSourceRefuels", "Zdroj: tankování");
    // Any source other than the two named ones gives an empty subtitle.
    return If(source == StatDistanceSource::Logbook, lng::Dialogs("statSourceLogbook", "Zdroj: kniha jízd"));
}

KpiCard BusinessShareCard(const TStatVysledek& result) {
    const QString title = lng::Dialogs("statBusinessShare", "Podíl služebních jízd");
    // Without trips a share of 0 % would read as purely private driving, so the card shows the
    // placeholder and says why.
    if (result.tripDistance <= 0)
        return {title, NoFigure, lng::Dialogs("statNoTripsInPeriod", "Bez záznamů jízd")};
    return {title, Percent(FormatFixed(result.businessSharePct, 1)),
            FormatDistanceText(result.businessDistance) + " / " + FormatDistanceText(result.tripDistance)};
}

MetricRow InspectionRow(const TStatProhlidkaItem& item, bool inFleet) {
    // The sign selects the wording and the number is then shown without it: -5 days becomes 5 days
    // overdue. Exactly 0 still counts as remaining.
    const TextKey days = item.daysLeft < 0 ? lng::Dialogs("statOverdueDays", "Po termínu: %s")
                                           : lng::Dialogs("statRemainingDays", "Do termínu: %s");
    const TextKey distance = item.kmLeft < 0 ? lng::Dialogs("statOverdueKm", "Překročeno o %s")
                                             : lng::Dialogs("statRemainingKm", "Zbývá %s");
    // In a fleet the vehicle name precedes the description, because inspections of different
    // vehicles share one list. The state travels with the row so that each output can choose its
    // own colours.
    return {inFleet ? Labelled(item.vehicleName, item.description) : item.description,
            Joined({FormatDate(item.dueDate), If(item.hasKm, FormatDistanceText(item.dueOdometer))}, " / "),
            Joined({If(item.hasDate, days.format(CountText(std::abs(item.daysLeft), counted::Days))),
                    If(item.hasKm, distance.format(FormatDistanceText(std::abs(double(item.kmLeft)))))}),
            MetricRow::Kind::Inspection, item.state};
}

Rows IdentityRows(const TStatVysledek& result) {
    const TStatVozidloInfo& vehicle = result.vehicle;
    const QString price = FormatMoneyText(vehicle.purchasePrice, 0);
    // A fleet has no single odometer, VIN or purchase date, so it gets the scope, the period and
    // the purchase price only.
    if (vehicle.isFleet)
        return {{text::Scope, ScopeCaption(result), PeriodCaption(result)},
                {lng::Dialogs("statFleetPurchasePrice", "Pořizovací cena flotily"), price}};
    // An id of 0 or less stands for no vehicle. VehicleSection then begins directly with the
    // inspections or their placeholder.
    if (vehicle.id <= 0)
        return {};
    // Built in advance even for a missing date; the IsRealDate test below decides whether it
    // appears.
    const QString purchased = Labelled(lng::Dialogs("statPurchased", "Pořízeno"), FormatDate(vehicle.purchaseDate));
    return {
        {text::Vehicle, ScopeCaption(result),
         Joined({vehicle.vehicleTypeName, vehicle.fuelName, If(vehicle.yearMade > 0, QString::number(vehicle.yearMade)),
                 If(!vehicle.vin.isEmpty(), Labelled("VIN", vehicle.vin))})},
        {lng::Dialogs("statCurrentOdo", "Aktuální stav tachometru"), FormatDistanceText(vehicle.lastOdometer),
         Joined({If(IsRealDate(vehicle.purchaseDate), purchased),
                 If(vehicle.purchasePrice > 0, Labelled(text::Price, price))})}};
}

Rows VehicleSection(const TStatVysledek& result) {
    Rows rows = IdentityRows(result);
    for (const TStatProhlidkaItem& item : result.vehicle.inspections)
        rows.push_back(InspectionRow(item, result.vehicle.isFleet));
    // Keeps a row in the section when nothing is watched, so the reader can tell this from a
    // missing list.
    if (result.vehicle.inspections.empty())
        rows.push_back({lng::Buttons("Inspections", "Prohlídky / STK"), NoFigure,
                        lng::Dialogs("statNoWatchedInspections", "Žádné sledované prohlídky")});
    return rows;
}

// Follows the same order of cases as FuelTotals::consumption: closed cycles first, then the
// estimate. A consumption of 0 has no basis to name.
QString ConsumptionBasis(const TStatSpotrebaPalivo& fuel) {
    if (fuel.measured)
        return lng::Dialogs("statWeightedFullTanks", "Vážený průměr z cyklů plná -> plná");
    return If(fuel.consumption > 0,
              lng::Dialogs("statEstimatedFromTotal", "Odhad z celkového objemu a nájezdu v období"));
}

MetricRow RatedComparisonRow(const TStatSpotrebaPalivo& fuel) {
    const QString metric = lng::Dialogs("statCompareManufacturer", "Porovnání se spotřebou výrobce");
    if (!fuel.hasComparison)
        return {metric, NoFigure};
    // Each consumption is converted before subtracting, because a conversion need not be
    // proportional. In kilometres per litre, for instance, 5 and 6.25 l/100 km become 20 and 16, a
    // difference of 4, which cannot be had by converting -1.25.
    const double difference = ConvertConsumption(fuel.consumption) - ConvertConsumption(fuel.ratedConsumption);
    return {metric,
            FormatText("%s (%s)", FigureWithUnit(Signed(difference, 2), ConsumptionUnitLabel()),
                       Percent(Signed(fuel.diffToRatedPct, 1))),
            Labelled(text::RatedConsumption, FormatConsumptionText(fuel.ratedConsumption))};
}

// The unit belongs to the caption, since the price is per the volume unit in use. An extreme that
// never received a valid price shows the placeholder, without date or station.
MetricRow ExtremePriceRow(const QString& caption, const TStatCenaExtrem& price, bool inFleet) {
    const QString metric = caption + ' ' + VolumeUnit();
    if (!price.valid)
        return {metric, NoFigure};
    return {metric, FormatFuelPriceText(price.pricePerLitre),
            Joined({FormatDate(price.date), price.stationName}) +
                If(inFleet && !price.vehicleName.isEmpty(), " (" + price.vehicleName + ')')};
}

// Value and note are decided separately: a known tank volume is still noted when no consumption is
// available to work out a range.
MetricRow RangeRow(const QString& metric, double range, const QString& volumeCaption, double litres) {
    return {metric, Figure(range > 0, FormatDistanceText(range)),
            If(litres > 0, Labelled(volumeCaption, FormatVolumeText(litres)))};
}

// Formats the figures of a TStatSpotrebaPalivo. It shares its name with the function that fills
// one from FuelTotals, but takes the whole result, as the Sections table requires.
Rows FuelSection(const TStatVysledek& result) {
    const TStatSpotrebaPalivo& fuel = result.fuel;
    const TStatVozidloInfo& vehicle = result.vehicle;
    Rows rows{
        {text::AverageConsumption, FormatConsumptionText(fuel.consumption), ConsumptionBasis(fuel)},
        RatedComparisonRow(fuel),
        {lng::Other("AverPrice", "Průměrná cena").text() + '/' + VolumeUnit(),
         Figure(fuel.pricePerLitre > 0, FormatFuelPriceText(fuel.pricePerLitre)),
         FormatText("%s (%s)", Counted(text::RefuelCount, fuel.refuelCount),
                    Counted(lng::Dialogs("statFullRefuels", "plných"), fuel.fullRefuelCount))},
        ExtremePriceRow(lng::Dialogs("statLowestFuelPrice", "Nejnižší cena za"), fuel.cheapest, vehicle.isFleet),
        ExtremePriceRow(lng::Dialogs("statHighestFuelPrice", "Nejvyšší cena za"), fuel.dearest, vehicle.isFleet),
        {lng::Dialogs("statRefueledVsConsumed", "Celkem natankováno / spotřebováno"), FormatVolumeText(fuel.litres),
         Labelled(lng::Dialogs("statConsumedInCycles", "Spotřebováno v cyklech"),
                  FormatVolumeText(fuel.consumptionLitres))},
    };
    // The remaining rows depend on one tank and one odometer, which a fleet does not have.
    if (vehicle.isFleet)
        return rows;
    rows.push_back(RangeRow(lng::Dialogs("statRangeFullTank", "Odhadovaný dojezd na plnou nádrž"), fuel.rangeKm,
                            lng::Dialogs("dlgVMTankVolume", "Objem nádrže"), vehicle.tankVolume));
    rows.push_back(RangeRow(lng::Dialogs("statRangeReserve", "Odhadovaný dojezd na rezervu"), fuel.reserveRangeKm,
                            lng::Dialogs("statReserveVolume", "Rezerva"), vehicle.reserveVolume));
    rows.push_back({lng::Dialogs("statNextRefuelPrediction", "Predikce tachometru pro příští tankování"),
                    Figure(fuel.hasNextRefuel, FormatDistanceText(fuel.nextRefuelOdometer))});
    return rows;
}

Rows CostSection(const TStatVysledek& result) {
    // The headline figure is the operating cost per distance; the note sets the narrower fuel cost
    // and the wider cost including purchase beside it.
    return {
        {lng::Dialogs("statCostPerKm3Levels", "Jednotková cena (PHM | Provoz | Vč. pořízení)"),
         FormatCostPerDistance(result.operatingCostPerKm),
         FormatText("%s: %s  |  %s: %s", text::FuelOnly, FormatCostPerDistance(result.fuelCostPerKm),
                    lng::Dialogs("statInclPurchase", "Vč. pořízení"),
                    FormatCostPerDistance(result.costWithPurchasePerKm))},
        {lng::Dialogs("statAvgMonthlyCosts", "Průměrné měsíční náklady"), FormatMoneyText(result.operatingCostPerMonth),
         lng::Dialogs("statCalculatedOverMonths", "Za %s").format(CountText(result.months, 1, counted::Months))},
        {text::FuelCosts, FormatMoneyText(result.fuelCost)},
        {lng::Dialogs("statOtherExpenses", "Ostatní výdaje (mimo opravy)"), FormatMoneyText(result.otherCosts)},
        {lng::Dialogs("statRepairsCountAndCost", "Opravy (počet a cena)"), FormatMoneyText(result.repairCosts),
         Counted(lng::Dialogs("statCount", "Počet"), result.repairCount)},
        {lng::Dialogs("statTotalOperatingCosts", "Celkové provozní náklady"), FormatMoneyText(result.operatingCosts())},
        {text::Incomes, FormatMoneyText(result.incomes)},
        {lng::Dialogs("statTotalBalance", "Celková bilance (Příjmy - Výdaje)"), FormatMoneyText(result.balance)},
    };
}

// The share is already a percentage, so 25 is shown as 25.0 and must not be passed as 0.25.
MetricRow TripShareRow(const QString& metric, double distance, double share, int trips) {
    return {metric, FormatDistanceText(distance),
            FormatText("%s  (%s)", Percent(FormatText("%.1f", share)), CountText(trips, counted::Trips))};
}

// The two averages that need trips or refuelling intervals show the placeholder when there are
// none, while sums and distances are shown even at zero. Travel allowances carry a note that they
// are not part of the operating costs.
Rows LogbookSection(const TStatVysledek& result) {
    return {
        TripShareRow(text::BusinessTrips, result.businessDistance, result.businessSharePct, result.businessTripCount),
        TripShareRow(text::PrivateTrips, result.privateDistance, result.privateSharePct, result.privateTripCount),
        {lng::Dialogs("statBusinessCostAllocation", "Alokace nákladů na služební jízdy"),
         FormatMoneyText(result.businessCosts), lng::Dialogs("statProportionalFormula", "Poměrově dle služebních km")},
        {lng::Dialogs("statTravelAllowancesLogbook", "Cestovní náhrady dle knihy jízd"),
         FormatMoneyText(result.travelAllowances),
         lng::Dialogs("statInformativeNotInTCO", "Informativní (není přičteno do provozních nákladů)")},
        {lng::Dialogs("statAvgDailyDistance", "Průměrný denní nájezd"), FormatDistanceText(result.kmPerDay, 1),
         lng::Dialogs("statPeriodDays", "Za %s").format(CountText(result.days, counted::Days))},
        {lng::Dialogs("statAvgTripLength", "Průměrná délka jedné jízdy"),
         Figure(result.tripCount > 0, FormatDistanceText(result.kmPerTrip, 1)),
         Counted(text::TripCount, result.tripCount)},
        {lng::Dialogs("statTotalTimeOnRoad", "Celkový čas strávený na cestách"), FormatMinutes(result.minutesOnRoad)},
        {lng::Dialogs("statAvgRefuelInterval", "Průměrný interval mezi tankováními"),
         Figure(result.avgRefuelIntervalDays > 0, CountText(result.avgRefuelIntervalDays, 1, counted::Days))},
    };
}

Rows TyreSection(const TStatVysledek& result) {
    const auto row = [](const QString& metric, double distance, int changes) {
        // The type is named because a lambda cannot deduce its return type from a bare braced
        // list.
        return MetricRow{metric, FormatDistanceText(distance),
                         Counted(lng::Dialogs("statTyreChanges", "Počet přezutí"), changes)};
    };
    const TStatPneuVernost& tyres = result.tyresLoyalty;
    return {row(lng::Dialogs("statTyresSummer", "Letní pneumatiky"), tyres.summerKm, tyres.summerChanges),
            row(lng::Dialogs("statTyresWinter", "Zimní pneumatiky"), tyres.winterKm, tyres.winterChanges),
            row(lng::Dialogs("statTyresAllSeason", "Celoroční pneumatiky"), tyres.universalKm, tyres.universalChanges)};
}

// A plain function pointer is enough, as the row functions get everything from the result; it also
// lets the table be constexpr.
struct Section {
    TextKey title;
    Rows (*rows)(const TStatVysledek&);
};

// The order here sets both the order and the numbers of the sections. A new section needs only an
// entry here and a function with the same signature.
constexpr Section Sections[]{
    {lng::Dialogs("statSecVehicleTerms", "Vozidlo a termíny"), VehicleSection},
    {lng::Dialogs("statSecFuel", "Spotřeba a palivo"), FuelSection},
    {lng::Dialogs("statSecTCO", "Náklady a efektivita (TCO)"), CostSection},
    {lng::Dialogs("statSecLogbook", "Kniha jízd a provoz"), LogbookSection},
    {lng::Dialogs("statSecTyresLoyalty", "Pneumatiky a věrnost"), TyreSection},
};

} // namespace

// The order matters beyond the window: the printed overview puts the first three cards on one line
// and the rest on the next. A change in their number has to go along with KpiCardCount.
std::array<KpiCard, KpiCardCount> KpiCards(const TStatVysledek& result) {
    const QString monthly =
        WithCurrency(FormatNumber(result.operatingCostPerMonth, 2), lng::Other("Month", "měs.").text());
    return {ConsumptionCard(result.fuel),
            {text::TotalCosts, FormatMoneyText(result.operatingCosts()),
             Joined({If(result.params.withoutVat, text::WithoutVat), monthly})},
            {CostPerDistanceTitle(), Figure(result.distance > 0, FormatCostPerDistance(result.operatingCostPerKm)),
             Labelled(text::FuelOnly, FormatCostPerDistance(result.fuelCostPerKm))},
            {text::DistanceDriven, FormatDistanceText(result.distance), SourceText(result.distanceSource)},
            BusinessShareCard(result)};
}

// The headers stand in the order of metric, value and note in MetricRow. The HTML table reads them
// by index and relies on there being three.
QStringList MetricHeaders() {
    return {text::Metric, lng::Dialogs("statValue", "Hodnota"), lng::Other("ColNote", "Poznámka / detail")};
}

std::vector<MetricRow> MetricRows(const TStatVysledek& result) {
    Rows rows;
    // The number is raised once per section, so headings run from 1 without gaps even where a
    // section returns few rows.
    for (int number = 1; const Section& section : Sections) {
        rows.push_back({.metric = FormatText("%d. %s", number++, section.title), .kind = MetricRow::Kind::Section});
        // The returned rows are a temporary, so their strings can be moved instead of copied.
        std::ranges::move(section.rows(result), std::back_inserter(rows));
    }
    return rows;
}

} // namespace karvon::stats
