/*
 * Turns a loaded dataset into the HTML of the logbook, fuel, travel and expense reports. Each
 * Build function opens a ReportPage, adds one table, then the notes, boxes and claims that go with
 * it, and gets the text from finish, which therefore comes last. The column functions pair a
 * heading, its width and at times a ready sum with a function or member that gives the cell for
 * one row. Sums come from the dataset and are not added up again here, so SumTrips, SumFuel and
 * SumExpenses must have run.
 */
#include "statistics/tax/pdf_reports.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "report/captions.h"
#include "statistics/tax/report_page.h"
#include "statistics/tax/wording.h"

namespace karvon::tax {
namespace {

using enum Align;
using Paper = ReportPage::Paper;
using Signatures = ReportPage::Signatures;
using report::WithUnit;
using Trip = TTaxTripRow;
using Fuel = TTaxFuelRow;
using Expense = TTaxExpenseRow;

/// The cell that shows a member as a number.
template <typename Row, typename Value>
auto Number(Value Row::*member, int decimals = 0) {
    // Captures copies, because the table calls this function after Number has returned.
    return [=](const Row& row) { return FormatNumber(row.*member, decimals); };
}

// Generic over the row type, so that the fuel and expense tables can share the cell; RateCell
// below works the same way.
constexpr auto DateCell = [](const auto& row) { return FormatDate(row.date); };
constexpr auto RateCell = [](const auto& row) { return RateText(row.vatRate); };

QString DistanceText(int kilometres) {
    return FormatDistance(kilometres) + ' ' + DistanceUnit();
}

// The reading does not go through FormatDistance, so it takes the kilometre unit and not the
// distance unit in force. Without trips there is no reading, and NoValue is shown.
QString ReadingText(std::optional<int> reading) {
    return reading ? FormatNumber(*reading) + ' ' + KilometreUnit() : NoValue;
}

QString VolumeText(double litres) {
    return FormatVolume(litres) + ' ' + VolumeUnit();
}

// Zero stands for not known. The other text, if there is one, then takes the place of the figure,
// and NoValue is the last resort.
QString ConsumptionText(double consumption, const QString& otherwise = {}) {
    if (consumption > 0)
        return FormatConsumption(consumption) + ' ' + ConsumptionUnitLabel();
    return otherwise.isEmpty() ? NoValue : otherwise;
}

// Shared by the logbook and fuel recaps. A number above zero wins over the rated consumption given
// as text.
Figure RatedConsumption(const TTaxVehicleInfo& vehicle) {
    return {lng::Other("dlgTaxRecapNormCons"), ConsumptionText(vehicle.normConsumption, vehicle.normConsumptionText)};
}

PageColumns<Trip> LogbookColumns(const TTaxVehicleDataset& data) {
    // Read once and copied into the column's function, which runs when this local is gone.
    const QString via = lng::Other("ColOver").text() + ": ";
    // Only the driven distance carries a sum, as adding up odometer readings would mean nothing.
    // The widths add up to 100, so a wider column has to take its share from another.
    return {
        {{lng::Other("dlgTaxColDepDateTime"), 9}, [](const Trip& trip) { return TaxDateTimeText(trip.departure); }},
        {{lng::Other("dlgTaxColArrDateTime"), 9}, [](const Trip& trip) { return TaxDateTimeText(trip.arrival); }},
        {{lng::Other("ColFrom"), 11}, &Trip::placeFrom},
        {{lng::Other("dlgTaxColRouteTo"), 16}, [via](const Trip& trip) { return DestinationText(trip, via); }},
        {{lng::Other("ColPurpose"), 17}, [](const Trip& trip) { return trip.purpose + SmallPrint(trip.note); }},
        {{lng::Other("dlgTaxColTripType"), 7, Centre}, TripTypeText},
        {{lng::Other("ColDriver"), 10}, &Trip::driver},
        {{lng::Other("ColOdoStart"), 7, Right}, Number(&Trip::odoStart)},
        {{lng::Other("ColOdoEnd"), 7, Right}, Number(&Trip::odoEnd)},
        {{WithUnit(lng::Other("dlgTaxColDriven"), DistanceUnit()), 7, Right, FormatDistance(data.totalKm)},
         [](const Trip& trip) { return FormatDistance(trip.distance); }},
    };
}

std::vector<std::vector<Figure>> LogbookFigures(const TTaxVehicleDataset& data) {
    // Sets the share beside its distance, so 300 km of 400 come with 75 per cent.
    const auto part = [](int distance, double share) { return WithUnit(DistanceText(distance), ShareText(share)); };
    // The first figures follow the distance from the readings to its business and private parts;
    // the second ones end with the measured and the rated consumption, next to each other for
    // comparison.
    return {
        {{lng::Other("dlgTaxRecapOdoStart"), ReadingText(data.odoFirst)},
         {lng::Other("dlgTaxRecapOdoEnd"), ReadingText(data.odoLast)}},
        {{lng::Other("dlgTaxRecapTotalKm"), Bold(DistanceText(data.totalKm))},
         {lng::Other("dlgTaxRecapFuelVolume"), VolumeText(data.fuelLitres)}},
        {{lng::Other("dlgTaxRecapBusinessKm"), part(data.businessKm, data.businessShare)},
         {lng::Other("dlgTaxRecapRealCons"), ConsumptionText(data.realConsumption)}},
        {{lng::Other("dlgTaxRecapPrivateKm"), part(data.privateKm, data.privateShare)}, RatedConsumption(data.info)},
    };
}

Html ExchangesNote(const TTaxVehicleDataset& data) {
    // Returns nothing at all, so that the bold caption does not stand without any exchanges after
    // it.
    if (data.tachoSwaps.empty())
        return {};
    QStringList exchanges;
    for (const TVymenaTachoVstup& exchange : data.tachoSwaps)
        exchanges << FormatDate(exchange.datum) + ": " + ExchangeText(exchange);
    return Bold(lng::MenuTools("OdoReplacement").text() + ':') + " " + exchanges.join(" | ");
}

// A home purchase shows just its total. A foreign one adds the original amount in small print, and
// the rate if it is known: 1255 with 50 EUR × 25.1 beneath. The main figure stays the total, the
// same one that fuelSum adds up.
Html PaidCell(const Fuel& fuel) {
    constexpr int RateDecimals = 6;
    if (!fuel.isForeign())
        return FormatAmount(fuel.total);
    QString foreign = Joined({FormatAmount(fuel.foreignAmount), fuel.foreignCurrency}, " ");
    if (fuel.exchangeRate > Negligible)
        foreign += " × " + FormatTrimmed(fuel.exchangeRate, RateDecimals);
    return FormatAmount(fuel.total) + SmallPrint(foreign);
}

// The average is already per volume unit in force, so it only needs the unit's name and no
// conversion.
QString AveragePriceText(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    return WithCurrency(FormatNumber(data.avgFuelPrice, options.priceDecimals), VolumeUnit());
}

PageColumns<Fuel> FuelColumns(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const VatAmounts& sum = data.fuelSum;
    // An unknown odometer reading leaves its cell blank instead of showing a number. Volumes go
    // through FormatVolume because the rows hold litres, and under the unit prices stands the
    // average, since a sum of prices would mean nothing.
    PageColumns<Fuel> columns{
        {{lng::Other("ColDate"), 7, Centre}, DateCell},
        {{lng::Other("ColOdometer"), 7, Right},
         [](const Fuel& fuel) { return IsKnownReading(fuel.odometer) ? FormatNumber(fuel.odometer) : QString(); }},
        {{lng::Other("dlgTaxColStationPlace"), 15}, StationText},
        {{lng::Other("ColFuelType"), 10}, &Fuel::fuelName},
        {{WithUnit(lng::Other("ColVolume"), VolumeUnit()), 7, Right, FormatVolume(data.fuelLitres)},
         [](const Fuel& fuel) { return FormatVolume(fuel.litres); }},
        {{lng::Other("dlgTaxColUnitPrice"), 7, Right, FormatNumber(data.avgFuelPrice, options.priceDecimals)},
         Number(&Fuel::unitPrice, options.priceDecimals)},
    };
    // A VAT payer gets net, rate, VAT and total; anyone else gets the total alone in one wider
    // column. Both use PaidCell, so the foreign amount is shown either way. The rate has no sum,
    // as rates do not add up.
    if (options.taxpayer.vatPayer) {
        columns.insert(columns.end(),
                       {{{lng::Other("dlgTaxColBaseNoVat"), 9, Right, FormatMoney(sum.net)}, Number(&Fuel::net, 2)},
                        {{lng::Other("dlgTaxColVatRate"), 5, Centre}, RateCell},
                        {{lng::Other("dlgTaxColVatAmount"), 8, Right, FormatMoney(sum.vat)}, Number(&Fuel::vat, 2)},
                        {{lng::Other("dlgTaxColTotalWithVat"), 9, Right, FormatMoney(sum.total)}, PaidCell}});
    } else {
        columns.push_back({{lng::Other("ColTotalPrice"), 14, Right, FormatMoney(sum.total)}, PaidCell});
    }
    // Repeats the average price with its caption and unit, in the sum's place under the payment
    // column, which has nothing of its own to add up.
    const QString average = Labelled(lng::Other("dlgTaxRecapAvgFuelPrice"), AveragePriceText(data, options));
    columns.push_back({{lng::Other("ColPaymentType"), 9, Left, average, 2}, &Fuel::paymentType});
    columns.push_back({{lng::Other("ColDriver"), 9}, &Fuel::driver});
    return columns;
}

/// What the meal and fuel allowances rest on.
QString AllowanceGrounds(const Trip& trip, Jurisdiction country) {
    QStringList grounds;
    if (ProvidedMealsTotal(trip.freeMeals) > 0)
        grounds << Labelled(lng::Dialogs("dlgRBEFreeMeals"), FormatProvidedMeals(trip.freeMeals, country));
    if (trip.allowance.fuel > 0)
        grounds << FuelPriceSourceCaption(trip.fuelPriceSource);
    return Joined(grounds);
}

PageColumns<Trip> TravelColumns(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const Jurisdiction country = options.taxpayer.jurisdiction;
    const int rateDecimals = PerKmRateDecimals(country);
    // Takes the cell and the sum from the same member, so that a column cannot show one part and
    // total another. The sum is formatted at once; the cell function keeps only the member
    // pointer, since it is used after the locals captured here are gone.
    const auto amount = [&](const QString& heading, int width, double TTripCompensation::*part) {
        return PageColumn<Trip>{{heading, width, Right, FormatMoney(data.allowanceSum.*part)},
                                [part](const Trip& trip) { return FormatAmount(trip.allowance.*part); }};
    };
    // Distance stays in kilometres whatever unit is in force, because the rate beside it is per
    // kilometre; allowanceKm covers just the trips in this table. The fuel price takes the larger
    // of two precisions, so 3 rate decimals and 2 price decimals give 3. The total column is
    // written out instead of using the helper, since its cells are bold.
    return {
        {{lng::Other("dlgTaxColDepArr"), 10, Centre},
         [](const Trip& trip) { return TaxDateTimeText(trip.departure) + SmallPrint(TaxDateTimeText(trip.arrival)); }},
        {{lng::Other("dlgTaxColRoute"), 13},
         [](const Trip& trip) { return RouteText(trip) + SmallPrint(trip.driver); }},
        {{lng::Other("ColPurpose"), 12},
         [country](const Trip& trip) { return trip.purpose + SmallPrint(AllowanceGrounds(trip, country)); }},
        {{WithUnit(lng::Other("dlgTaxColDriven"), KilometreUnit()), 5, Right, FormatNumber(data.allowanceKm)},
         Number(&Trip::distance)},
        {{lng::Other("dlgTaxColBaseRate"), 6, Right}, Number(&Trip::perKmRate, rateDecimals)},
        amount(lng::Other("dlgTaxColBaseAllow"), 8, &TTripCompensation::basic),
        {{lng::Other("dlgTaxColFuelPrice"), 6, Right},
         Number(&Trip::fuelPrice, std::max(rateDecimals, options.priceDecimals))},
        {{lng::Other("dlgTaxColConsTP"), 5, Right}, Number(&Trip::consumption, 2)},
        amount(lng::Other("dlgTaxColFuelAllow"), 8, &TTripCompensation::fuel),
        amount(lng::Other("dlgTaxColMealAllow"), 7, &TTripCompensation::perDiem),
        amount(lng::Other("dlgTaxColIncidentals"), 7, &TTripCompensation::incidentals),
        amount(lng::Other("dlgTaxColRounding"), 6, &TTripCompensation::rounding),
        {{lng::Other("dlgTaxColTotalAllow"), 8, Right, FormatMoney(data.allowanceSum.total)},
         [](const Trip& trip) { return Bold(FormatAmount(trip.allowance.total)); }},
    };
}

// Picks the rule by country and puts it into the note on rounding. The sentence for the
// self-employed follows only the Czech rule, as long as the options keep that flag for Czech
// taxpayers, as OptionsFor does.
QString LegalNote(const TTaxExportOptions& options) {
    QString rule = options.taxpayer.isSlovak() ? lng::Other("dlgTaxLegalSK") : lng::Other("dlgTaxLegalCZ");
    if (options.selfEmployed) {
        constexpr TextKey SelfEmployedRule = lng::Other(
            "dlgTaxLegalCZOSVC",
            "Režim OSVČ: tuzemské stravné uplatněno pouze u cest delších než 12 hodin (§ 24 odst. 2 písm. k) ZDP).");
        rule += ' ' + SelfEmployedRule.text();
    }
    return lng::Other("dlgTaxRecapLegalRoundingNote").format(rule);
}

PageColumns<Expense> ExpenseColumns(const VatAmounts& sum, bool vatPayer) {
    // The description takes up the width that the VAT columns leave: 11 + 19 + 31 + 39 with them
    // and 11 + 19 + 54 + 16 without both make 100. A change to one width needs a matching change
    // in the same layout.
    PageColumns<Expense> columns{
        {{lng::Other("ColDate"), 11, Centre}, DateCell},
        {{lng::Other("ColCategory"), 19}, &Expense::category},
        {{lng::Other("ColDescription"), vatPayer ? 31 : 54}, &Expense::description},
    };
    // Made once, since both layouts end with the same total cell and differ only in heading and
    // width.
    const auto total = Number(&Expense::total, 2);
    if (vatPayer) {
        columns.insert(columns.end(),
                       {{{lng::Other("dlgTaxColBaseNoVat"), 11, Right, FormatMoney(sum.net)}, Number(&Expense::net, 2)},
                        {{lng::Other("dlgTaxColVatRate"), 7, Centre}, RateCell},
                        {{lng::Other("dlgTaxColVatAmount"), 10, Right, FormatMoney(sum.vat)}, Number(&Expense::vat, 2)},
                        {{lng::Other("dlgTaxColTotalWithVat"), 11, Right, FormatMoney(sum.total)}, total}});
    } else {
        columns.push_back({{lng::Other("ColTotalPrice"), 16, Right, FormatMoney(sum.total)}, total});
    }
    return columns;
}

} // namespace

QString BuildLogbookHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleLogbook"), Paper::Landscape, data.info, options);
    page.addTable(LogbookColumns(data), data.trips);
    // The callback fills the box in this order: figures, odometer exchanges, fuel rule. The last
    // two may be empty, when nothing was exchanged or costs are claimed in full.
    page.addBox(lng::Other("dlgTaxRecapTitle"), [&] {
        page.addFigures(LogbookFigures(data));
        page.addNote(ExchangesNote(data));
        page.addNote(FuelModeNote(data, options));
    });
    return page.finish(Signatures::DriverAndTaxpayer);
}

QString BuildFuelHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleFuel"), Paper::Landscape, data.info, options);
    page.addTable(FuelColumns(data, options), data.fuel);
    // The recap has rows only for a VAT payer, as SumFuel skips it for others; the call is made
    // regardless.
    page.addVatSummary(data.fuelVatRecap, ForeignVatNote(data));
    page.addClaim(FuelClaim(data, options));
    // Without refuellings the volume and average price would be mere zeros, so the whole box is
    // left out.
    if (!data.fuel.empty()) {
        page.addBox(lng::Other("dlgTaxRecapTitle"), [&] {
            page.addFigures({{{lng::Other("dlgTaxRecapFuelVolume"), Bold(VolumeText(data.fuelLitres))},
                              {lng::Other("dlgTaxRecapAvgFuelPrice"), AveragePriceText(data, options)}},
                             {{lng::Other("dlgTaxRecapRealCons"), Bold(ConsumptionText(data.realConsumption))},
                              RatedConsumption(data.info)}});
        });
    }
    return page.finish(Signatures::None);
}

QString BuildTravelHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleTravel"), Paper::Landscape, data.info, options);
    // Lists only the trips that carry allowances, which are also the ones allowanceSum covers, so
    // rows and sums agree.
    page.addTable(TravelColumns(data, options), data.allowanceTrips, lng::Other("dlgTaxRecapTotalToPay"));
    // The legal rule explains amounts, so it is left out when the table has none.
    if (!data.allowanceTrips.empty())
        page.addNote(LegalNote(options));
    return page.finish(Signatures::DriverAndTaxpayer);
}

QString BuildExpensesHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleExpenses"), Paper::Portrait, data.info, options);
    page.addTable(ExpenseColumns(data.expenseSum, options.taxpayer.vatPayer), data.expenses);
    std::vector<AmountLine> categories;
    // A recap row is itself a VatAmounts, so it supplies the amounts of its line directly. The
    // lines keep the order by category that SumExpenses gave them.
    for (const TTaxExpenseCatRecapRow& row : data.expenseCategoryRecap)
        categories.push_back({row.category, row});
    // Without expenses there are no categories, and an empty box is avoided.
    if (!categories.empty())
        page.addBox(lng::Other("dlgTaxRecapExpByCat"), [&] { page.addAmounts(lng::Other("ColCategory"), categories); });
    page.addVatSummary(data.expenseVatRecap);
    page.addClaim(ExpenseClaim(data, options));
    return page.finish(Signatures::None);
}

} // namespace karvon::tax
