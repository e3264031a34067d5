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
    return [=](const Row& row) { return FormatNumber(row.*member, decimals); };
}

constexpr auto DateCell = [](const auto& row) { return FormatDate(row.Date); };
constexpr auto RateCell = [](const auto& row) { return RateText(row.VatRate); };

QString DistanceText(int kilometres) {
    return FormatDistance(kilometres) + ' ' + DistanceUnit();
}

QString ReadingText(std::optional<int> reading) {
    return reading ? FormatNumber(*reading) + ' ' + KilometreUnit() : NoValue;
}

QString VolumeText(double litres) {
    return FormatVolume(litres) + ' ' + VolumeUnit();
}

QString ConsumptionText(double consumption, const QString& otherwise = {}) {
    if (consumption > 0)
        return FormatConsumption(consumption) + ' ' + ConsumptionUnitLabel();
    return otherwise.isEmpty() ? NoValue : otherwise;
}

Figure RatedConsumption(const TTaxVehicleInfo& vehicle) {
    return {lng::Other("dlgTaxRecapNormCons"), ConsumptionText(vehicle.NormConsumption, vehicle.NormConsumptionText)};
}

PageColumns<Trip> LogbookColumns(const TTaxVehicleDataset& data) {
    const QString via = lng::Other("ColOver").text() + ": ";
    return {
        {{lng::Other("dlgTaxColDepDateTime"), 9}, [](const Trip& trip) { return TaxDateTimeText(trip.Departure); }},
        {{lng::Other("dlgTaxColArrDateTime"), 9}, [](const Trip& trip) { return TaxDateTimeText(trip.Arrival); }},
        {{lng::Other("ColFrom"), 11}, &Trip::PlaceFrom},
        {{lng::Other("dlgTaxColRouteTo"), 16}, [via](const Trip& trip) { return DestinationText(trip, via); }},
        {{lng::Other("ColPurpose"), 17}, [](const Trip& trip) { return trip.Purpose + SmallPrint(trip.Note); }},
        {{lng::Other("dlgTaxColTripType"), 7, Centre}, TripTypeText},
        {{lng::Other("ColDriver"), 10}, &Trip::Driver},
        {{lng::Other("ColOdoStart"), 7, Right}, Number(&Trip::OdoStart)},
        {{lng::Other("ColOdoEnd"), 7, Right}, Number(&Trip::OdoEnd)},
        {{WithUnit(lng::Other("dlgTaxColDriven"), DistanceUnit()), 7, Right, FormatDistance(data.TotalKm)},
         [](const Trip& trip) { return FormatDistance(trip.Distance); }},
    };
}

std::vector<std::vector<Figure>> LogbookFigures(const TTaxVehicleDataset& data) {
    const auto part = [](int distance, double share) { return WithUnit(DistanceText(distance), ShareText(share)); };
    return {
        {{lng::Other("dlgTaxRecapOdoStart"), ReadingText(data.OdoFirst)},
         {lng::Other("dlgTaxRecapOdoEnd"), ReadingText(data.OdoLast)}},
        {{lng::Other("dlgTaxRecapTotalKm"), Bold(DistanceText(data.TotalKm))},
         {lng::Other("dlgTaxRecapFuelVolume"), VolumeText(data.FuelLitres)}},
        {{lng::Other("dlgTaxRecapBusinessKm"), part(data.BusinessKm, data.BusinessShare)},
         {lng::Other("dlgTaxRecapRealCons"), ConsumptionText(data.RealConsumption)}},
        {{lng::Other("dlgTaxRecapPrivateKm"), part(data.PrivateKm, data.PrivateShare)}, RatedConsumption(data.Info)},
    };
}

Html ExchangesNote(const TTaxVehicleDataset& data) {
    if (data.TachoSwaps.empty())
        return {};
    QStringList exchanges;
    for (const TVymenaTachoVstup& exchange : data.TachoSwaps)
        exchanges << FormatDate(exchange.Datum) + ": " + ExchangeText(exchange);
    return Bold(lng::MenuTools("OdoReplacement").text() + ':') + " " + exchanges.join(" | ");
}

Html PaidCell(const Fuel& fuel) {
    constexpr int RateDecimals = 6;
    if (!fuel.isForeign())
        return FormatAmount(fuel.Total);
    QString foreign = Joined({FormatAmount(fuel.ForeignAmount), fuel.ForeignCurrency}, " ");
    if (fuel.ExchangeRate > Negligible)
        foreign += " × " + FormatTrimmed(fuel.ExchangeRate, RateDecimals);
    return FormatAmount(fuel.Total) + SmallPrint(foreign);
}

QString AveragePriceText(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    return FormatNumber(data.AvgFuelPrice, options.PriceDecimals) + ' ' + CurrencySymbol() + '/' + VolumeUnit();
}

PageColumns<Fuel> FuelColumns(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const VatAmounts& sum = data.FuelSum;
    PageColumns<Fuel> columns{
        {{lng::Other("ColDate"), 7, Centre}, DateCell},
        {{lng::Other("ColOdometer"), 7, Right}, Number(&Fuel::Odometer)},
        {{lng::Other("dlgTaxColStationPlace"), 15}, StationText},
        {{lng::Other("ColFuelType"), 10}, &Fuel::FuelName},
        {{WithUnit(lng::Other("ColVolume"), VolumeUnit()), 7, Right, FormatVolume(data.FuelLitres)},
         [](const Fuel& fuel) { return FormatVolume(fuel.Litres); }},
        {{lng::Other("dlgTaxColUnitPrice"), 7, Right, FormatNumber(data.AvgFuelPrice, options.PriceDecimals)},
         Number(&Fuel::UnitPrice, options.PriceDecimals)},
    };
    if (options.Taxpayer.VatPayer) {
        columns.insert(columns.end(),
                       {{{lng::Other("dlgTaxColBaseNoVat"), 9, Right, FormatMoney(sum.Net)}, Number(&Fuel::Net, 2)},
                        {{lng::Other("dlgTaxColVatRate"), 5, Centre}, RateCell},
                        {{lng::Other("dlgTaxColVatAmount"), 8, Right, FormatMoney(sum.Vat)}, Number(&Fuel::Vat, 2)},
                        {{lng::Other("dlgTaxColTotalWithVat"), 9, Right, FormatMoney(sum.Total)}, PaidCell}});
    } else {
        columns.push_back({{lng::Other("ColTotalPrice"), 14, Right, FormatMoney(sum.Total)}, PaidCell});
    }
    const QString average = Labelled(lng::Other("dlgTaxRecapAvgFuelPrice"), AveragePriceText(data, options));
    columns.push_back({{lng::Other("ColPaymentType"), 9, Left, average, 2}, &Fuel::PaymentType});
    columns.push_back({{lng::Other("ColDriver"), 9}, &Fuel::Driver});
    return columns;
}

/// What the meal and fuel allowances rest on.
QString AllowanceGrounds(const Trip& trip, Jurisdiction country) {
    QStringList grounds;
    if (ProvidedMealsTotal(trip.FreeMeals) > 0)
        grounds << Labelled(lng::Dialogs("dlgRBEFreeMeals"), FormatProvidedMeals(trip.FreeMeals, country));
    if (trip.Allowance.fuel > 0)
        grounds << FuelPriceSourceCaption(trip.FuelPriceSource);
    return Joined(grounds);
}

PageColumns<Trip> TravelColumns(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const Jurisdiction country = options.Taxpayer.Jurisdiction;
    const int rateDecimals = PerKmRateDecimals(country);
    const auto amount = [&](const QString& heading, int width, double TTripCompensation::*part) {
        return PageColumn<Trip>{{heading, width, Right, FormatMoney(data.AllowanceSum.*part)},
                                [part](const Trip& trip) { return FormatAmount(trip.Allowance.*part); }};
    };
    return {
        {{lng::Other("dlgTaxColDepArr"), 10, Centre},
         [](const Trip& trip) { return TaxDateTimeText(trip.Departure) + SmallPrint(TaxDateTimeText(trip.Arrival)); }},
        {{lng::Other("dlgTaxColRoute"), 13},
         [](const Trip& trip) { return RouteText(trip) + SmallPrint(trip.Driver); }},
        {{lng::Other("ColPurpose"), 12},
         [country](const Trip& trip) { return trip.Purpose + SmallPrint(AllowanceGrounds(trip, country)); }},
        {{WithUnit(lng::Other("dlgTaxColDriven"), KilometreUnit()), 5, Right, FormatNumber(data.AllowanceKm)},
         Number(&Trip::Distance)},
        {{lng::Other("dlgTaxColBaseRate"), 6, Right}, Number(&Trip::PerKmRate, rateDecimals)},
        amount(lng::Other("dlgTaxColBaseAllow"), 8, &TTripCompensation::basic),
        {{lng::Other("dlgTaxColFuelPrice"), 6, Right},
         Number(&Trip::FuelPrice, std::max(rateDecimals, options.PriceDecimals))},
        {{lng::Other("dlgTaxColConsTP"), 5, Right}, Number(&Trip::Consumption, 2)},
        amount(lng::Other("dlgTaxColFuelAllow"), 8, &TTripCompensation::fuel),
        amount(lng::Other("dlgTaxColMealAllow"), 7, &TTripCompensation::perDiem),
        amount(lng::Other("dlgTaxColIncidentals"), 7, &TTripCompensation::incidentals),
        amount(lng::Other("dlgTaxColRounding"), 6, &TTripCompensation::rounding),
        {{lng::Other("dlgTaxColTotalAllow"), 8, Right, FormatMoney(data.AllowanceSum.total)},
         [](const Trip& trip) { return Bold(FormatAmount(trip.Allowance.total)); }},
    };
}

QString LegalNote(const TTaxExportOptions& options) {
    QString rule = options.Taxpayer.isSlovak() ? lng::Other("dlgTaxLegalSK") : lng::Other("dlgTaxLegalCZ");
    if (options.SelfEmployed) {
        constexpr TextKey SelfEmployedRule = lng::Other(
            "dlgTaxLegalCZOSVC",
            "Režim OSVČ: tuzemské stravné uplatněno pouze u cest delších než 12 hodin (§ 24 odst. 2 písm. k) ZDP).");
        rule += ' ' + SelfEmployedRule.text();
    }
    return lng::Other("dlgTaxRecapLegalRoundingNote").format(rule);
}

PageColumns<Expense> ExpenseColumns(const VatAmounts& sum, bool vatPayer) {
    PageColumns<Expense> columns{
        {{lng::Other("ColDate"), 11, Centre}, DateCell},
        {{lng::Other("ColCategory"), 19}, &Expense::Category},
        {{lng::Other("ColDescription"), vatPayer ? 31 : 54}, &Expense::Description},
    };
    const auto total = Number(&Expense::Total, 2);
    if (vatPayer) {
        columns.insert(columns.end(),
                       {{{lng::Other("dlgTaxColBaseNoVat"), 11, Right, FormatMoney(sum.Net)}, Number(&Expense::Net, 2)},
                        {{lng::Other("dlgTaxColVatRate"), 7, Centre}, RateCell},
                        {{lng::Other("dlgTaxColVatAmount"), 10, Right, FormatMoney(sum.Vat)}, Number(&Expense::Vat, 2)},
                        {{lng::Other("dlgTaxColTotalWithVat"), 11, Right, FormatMoney(sum.Total)}, total}});
    } else {
        columns.push_back({{lng::Other("ColTotalPrice"), 16, Right, FormatMoney(sum.Total)}, total});
    }
    return columns;
}

} // namespace

QString BuildLogbookHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleLogbook"), Paper::Landscape, data.Info, options);
    page.addTable(LogbookColumns(data), data.Trips);
    page.addBox(lng::Other("dlgTaxRecapTitle"), [&] {
        page.addFigures(LogbookFigures(data));
        page.addNote(ExchangesNote(data));
        page.addNote(FuelModeNote(data, options));
    });
    return page.finish(Signatures::DriverAndTaxpayer);
}

QString BuildFuelHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleFuel"), Paper::Landscape, data.Info, options);
    page.addTable(FuelColumns(data, options), data.Fuel);
    page.addVatSummary(data.FuelVatRecap, ForeignVatNote(data));
    page.addClaim(FuelClaim(data, options));
    if (!data.Fuel.empty()) {
        page.addBox(lng::Other("dlgTaxRecapTitle"), [&] {
            page.addFigures({{{lng::Other("dlgTaxRecapFuelVolume"), Bold(VolumeText(data.FuelLitres))},
                              {lng::Other("dlgTaxRecapAvgFuelPrice"), AveragePriceText(data, options)}},
                             {{lng::Other("dlgTaxRecapRealCons"), Bold(ConsumptionText(data.RealConsumption))},
                              RatedConsumption(data.Info)}});
        });
    }
    return page.finish(Signatures::None);
}

QString BuildTravelHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleTravel"), Paper::Landscape, data.Info, options);
    page.addTable(TravelColumns(data, options), data.AllowanceTrips, lng::Other("dlgTaxRecapTotalToPay"));
    if (!data.AllowanceTrips.empty())
        page.addNote(LegalNote(options));
    return page.finish(Signatures::DriverAndTaxpayer);
}

QString BuildExpensesHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportPage page(lng::Other("dlgTaxTitleExpenses"), Paper::Portrait, data.Info, options);
    page.addTable(ExpenseColumns(data.ExpenseSum, options.Taxpayer.VatPayer), data.Expenses);
    std::vector<AmountLine> categories;
    for (const TTaxExpenseCatRecapRow& row : data.ExpenseCategoryRecap)
        categories.push_back({row.Category, row});
    if (!categories.empty())
        page.addBox(lng::Other("dlgTaxRecapExpByCat"), [&] { page.addAmounts(lng::Other("ColCategory"), categories); });
    page.addVatSummary(data.ExpenseVatRecap);
    page.addClaim(ExpenseClaim(data, options));
    return page.finish(Signatures::None);
}

} // namespace karvon::tax
