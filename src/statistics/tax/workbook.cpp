/*
 * Writes the workbook of one vehicle, with a sheet for each requested report that applies to it.
 * The sheet writers build column definitions, pass them with the rows to a ReportSheet and then
 * add summaries in the order in which they stand on the sheet. Many cells hold live formulas along
 * with the figure from the dataset. Those formulas name columns by letter, so adding, removing or
 * moving a column means checking the formulas of that sheet.
 */
#include "statistics/tax/workbook.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "report/captions.h"
#include "statistics/tax/claims.h"
#include "statistics/tax/report_sheet.h"
#include "statistics/tax/wording.h"

namespace karvon::tax {
namespace {

using report::CellStyle;
using report::GroupedFormat;
using report::WithUnit;
using Trip = TTaxTripRow;
using Fuel = TTaxFuelRow;
using Expense = TTaxExpenseRow;
using Cells = std::vector<std::pair<Content, CellStyle>>;

const QString IntegerFormat = GroupedFormat(0);
const QString DecimalFormat = GroupedFormat(2);

// A function, unlike the constants above, so the currency symbol is the one in force at the time
// of writing.
QString MoneyFormat() {
    return report::CurrencyFormat(CurrencySymbol());
}

QString PriceFormat(const TTaxExportOptions& options) {
    // Accepts 0 to 3 decimals; any other setting, such as -1 or 4, falls back to two.
    return options.priceDecimals >= 0 && options.priceDecimals <= 3 ? GroupedFormat(options.priceDecimals)
                                                                    : DecimalFormat;
}

/// The formula where it gives the figure of the PDF report, else that figure: the two must never differ.
Content FormulaOrFigure(const QString& pattern, double result, double figure) {
    // In the pattern, %1 stands for the row number. Both values are compared at two decimals:
    // 10.001 against 10.00 keeps the formula, 10.01 against 10.00 writes the plain figure.
    return Round2(result) == Round2(figure) ? Content(Formula{pattern, figure}) : Content(figure);
}

/// For the labels of the trip editor that head a column here.
QString WithoutColon(QString label) {
    return label.endsWith(u':') ? label.chopped(1) : label;
}

// Joins groups of cells into one row, left to right, so a row can be put together from labelled
// figures.
Cells operator+(Cells left, const Cells& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Takes two cells, label and value. The recapitulation rows count on that width to line up.
Cells Figure(const QString& label, const Content& value, const QString& format) {
    return {{label, {}}, {value, {.numberFormat = format}}};
}

Cells Consumption(const QString& label, double consumption, const QString& otherwise = {}) {
    // The cell holds the figure that the PDF report prints, not the noise of the division behind it.
    const Content unknown = otherwise.isEmpty() ? NoValue : otherwise;
    return Figure(WithUnit(label, ConsumptionUnitLabel()),
                  consumption > 0 ? Round2(ConvertConsumption(consumption)) : unknown, DecimalFormat);
}

Cells RealConsumption(const TTaxVehicleDataset& data) {
    return Consumption(lng::Other("dlgTaxRecapRealCons"), data.realConsumption);
}

Cells RatedConsumption(const TTaxVehicleInfo& vehicle) {
    // When the consumption text yields no number, the text itself is shown in place of the figure.
    return Consumption(lng::Other("dlgTaxRecapNormCons"), vehicle.normConsumption, vehicle.normConsumptionText);
}

/// The amounts of a record: for a VAT payer four columns, whose VAT is `vatFormula`; else the total alone.
template <typename Row>
void AddAmountColumns(SheetColumns<Row>& columns, const VatAmounts& sum, bool vatPayer, const QString& vatFormula,
                      int totalWidth) {
    // The caller supplies `vatFormula` because the letters depend on how many columns come before
    // these. After six columns the net amount is in G and the total in J; after three they are in
    // D and G.
    const QString money = MoneyFormat();
    if (!vatPayer)
        return columns.push_back({{lng::Other("ColTotalPrice"), totalWidth, money, Sum{sum.total}}, &Row::total});
    columns.insert(columns.end(), {{{lng::Other("dlgTaxColBaseNoVat"), 15, money, Sum{sum.net}}, &Row::net},
                                   {{WithUnit(lng::Other("dlgTaxColVatRate"), "%"), 11, IntegerFormat}, &Row::vatRate},
                                   {{lng::Other("dlgTaxColVatAmount"), 14, money, Sum{sum.vat}},
                                    [vatFormula](const Row& row) {
                                        return Formula{vatFormula, row.vat};
                                    }},
                                   {{lng::Other("dlgTaxColTotalWithVat"), 15, money, Sum{sum.total}}, &Row::total}});
}

/// The columns of a recapitulation by `key`.
template <typename Row>
SheetColumns<Row> RecapColumns(const SheetColumn<Row>& key, const VatAmounts& sum, bool vatPayer) {
    // The key is column A, so net, VAT and total fall into B, C and D, which is what the formula
    // B+C relies on. The key must therefore stay a single column.
    const QString money = MoneyFormat();
    if (!vatPayer)
        return {key, {{lng::Other("ColTotalPrice"), 16, money, Sum{sum.total}}, &Row::total}};
    return {key,
            {{lng::Other("dlgTaxColBaseNoVat"), 16, money, Sum{sum.net}}, &Row::net},
            {{lng::Other("dlgTaxColVatAmount"), 16, money, Sum{sum.vat}}, &Row::vat},
            {{lng::Other("dlgTaxColTotalWithVat"), 16, money, Sum{sum.total}}, [](const Row& row) {
                 return Formula{"B%1+C%1", row.total};
             }}};
}

void AddVatSummary(ReportSheet& sheet, const VatRecap& recap, const QString& note = {}) {
    // A note is enough to bring up the title, even when there are no rows for a table.
    if (recap.rows.empty() && note.isEmpty())
        return;
    sheet.addTitle(lng::Other("dlgTaxRecapVatSummary"));
    const SheetColumn<TTaxVatRecapRow> rate{{WithUnit(lng::Other("dlgTaxColVatRate"), "%"), 14, IntegerFormat},
                                            &TTaxVatRecapRow::vatRate};
    if (!recap.rows.empty())
        sheet.addTable(RecapColumns(rate, recap.sum, true), recap.rows);
    if (!note.isEmpty())
        sheet.addNote(note);
}

SheetColumns<Trip> LogbookColumns(const TTaxVehicleDataset& data) {
    // Without trips there are no rows to sum over, so the total is a plain 0.
    const Content total = data.trips.empty() ? Content(0) : Content(Sum{static_cast<double>(data.totalKm)});
    return {
        {{lng::Other("dlgTaxColDepDateTime"), 18}, &Trip::departure},
        {{lng::Other("dlgTaxColArrDateTime"), 18}, &Trip::arrival},
        {{lng::Other("ColFrom"), 18}, &Trip::placeFrom},
        {{lng::Other("dlgTaxColRouteTo"), 28}, [](const Trip& trip) { return DestinationText(trip); }},
        {{lng::Other("ColPurpose"), 28}, &Trip::purpose},
        {{lng::Other("dlgTaxColTripType"), 13}, TripTypeText},
        {{lng::Other("ColDriver"), 18}, &Trip::driver},
        {{lng::Other("ColOdoStart"), 13, IntegerFormat}, &Trip::odoStart},
        {{lng::Other("ColOdoEnd"), 13, IntegerFormat}, &Trip::odoEnd},
        {{WithUnit(lng::Other("dlgTaxColDriven"), KilometreUnit()), 13, IntegerFormat, total},
         [](const Trip& trip) {
             return FormulaOrFigure("I%1-H%1", double(trip.odoEnd) - trip.odoStart, trip.distance);
         }},
        {{lng::Other("ColNote"), 24}, &Trip::note},
    };
}

void AddLogbookRecap(ReportSheet& sheet, const TTaxVehicleDataset& data) {
    // A missing reading shows as "---" rather than 0, which would look like a real odometer state.
    const auto reading = [](const QString& label, std::optional<int> value) {
        return Figure(label, value ? Content(*value) : Content(NoValue), IntegerFormat);
    };
    // Three cells: label, kilometres and share.
    const auto distance = [](const QString& label, int kilometres, double share) {
        return Figure(label, kilometres, IntegerFormat) + Cells{{ShareText(share), {}}};
    };
    // Fills the third cell in rows that have no share, so the right-hand figure starts in the
    // fourth cell throughout.
    const Cells gap{{Content(), CellStyle()}};
    sheet.addTitle(lng::Other("dlgTaxRecapTitle"));
    sheet.addRow(reading(lng::Other("dlgTaxRecapOdoStart"), data.odoFirst) + gap +
                 reading(lng::Other("dlgTaxRecapOdoEnd"), data.odoLast));
    sheet.addRow(Figure(lng::Other("dlgTaxRecapTotalKm"), data.totalKm, IntegerFormat) + gap +
                 Figure(WithUnit(lng::Other("dlgTaxRecapFuelVolume"), VolumeUnit()), data.fuelLitres * VolumeFactor(),
                        DecimalFormat));
    sheet.addRow(distance(lng::Other("dlgTaxRecapBusinessKm"), data.businessKm, data.businessShare) +
                 RealConsumption(data));
    sheet.addRow(distance(lng::Other("dlgTaxRecapPrivateKm"), data.privateKm, data.privateShare) +
                 RatedConsumption(data.info));
}

void WriteLogbookSheet(report::Workbook& workbook, const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportSheet sheet(workbook, lng::Other("dlgTaxSheetLogbook"), lng::Other("dlgTaxTitleLogbook"), data.info, options);
    sheet.addTable(LogbookColumns(data), data.trips);
    AddLogbookRecap(sheet, data);
    // The title appears only together with at least one exchange below it.
    if (!data.tachoSwaps.empty())
        sheet.addTitle(lng::MenuTools("OdoReplacement"));
    for (const TVymenaTachoVstup& exchange : data.tachoSwaps)
        sheet.addRow({{exchange.datum, {}}, {ExchangeText(exchange), {}}});
    sheet.finish();
}

SheetColumns<Fuel> ForeignColumns() {
    const auto ifEntered = [](double Fuel::*figure) {
        return [figure](const Fuel& fuel) {
            // Domestic refuellings and amounts that are practically zero leave the cell empty, so
            // no 0 is mistaken for an entered amount or rate.
            return fuel.isForeign() && fuel.*figure > Negligible ? Content(fuel.*figure) : Content();
        };
    };
    return {{{lng::Other("dlgTaxColForeignAmount"), 14, DecimalFormat}, ifEntered(&Fuel::foreignAmount)},
            {{lng::Other("dlgTaxColForeignCurrency"), 8}, &Fuel::foreignCurrency},
            {{lng::Other("dlgTaxColExchangeRate"), 12, GroupedFormat(4)}, ifEntered(&Fuel::exchangeRate)}};
}

SheetColumns<Fuel> FuelColumns(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const bool vatPayer = options.taxpayer.vatPayer;
    // The average is total divided by volume, taken in the totals row: 1500 for 40 gives 37.5. The
    // volume is in E; the total is in J for a VAT payer and in G otherwise. The IF avoids a
    // division by zero when nothing was refuelled.
    const Formula averagePrice{vatPayer ? "IF(E%1>0,J%1/E%1,0)" : "IF(E%1>0,G%1/E%1,0)", data.avgFuelPrice};
    SheetColumns<Fuel> columns{
        {{lng::Other("ColDate"), 24}, &Fuel::date},
        {{lng::Other("ColOdometer"), 14, IntegerFormat},
         [](const Fuel& fuel) { return IsKnownReading(fuel.odometer) ? Content(fuel.odometer) : Content(); }},
        {{lng::Other("dlgTaxColStationPlace"), 30}, StationText},
        {{lng::Other("ColFuelType"), 22}, &Fuel::fuelName},
        {{WithUnit(lng::Other("ColVolume"), VolumeUnit()), 15, DecimalFormat, Sum{data.fuelLitres * VolumeFactor()}},
         [](const Fuel& fuel) { return fuel.litres * VolumeFactor(); }},
        {{lng::Other("dlgTaxColUnitPrice"), 14, PriceFormat(options), averagePrice}, &Fuel::unitPrice},
    };
    AddAmountColumns(columns, data.fuelSum, vatPayer, "J%1-G%1", 15);
    columns.push_back({{lng::Other("ColPaymentType"), 14}, &Fuel::paymentType});
    columns.push_back({{lng::Other("ColDriver"), 18}, &Fuel::driver});
    // Appended last, so the letters used by the formulas are the same with and without foreign
    // refuellings.
    if (std::ranges::any_of(data.fuel, &Fuel::isForeign))
        std::ranges::copy(ForeignColumns(), std::back_inserter(columns));
    return columns;
}

void WriteFuelSheet(report::Workbook& workbook, const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportSheet sheet(workbook, lng::Other("dlgTaxSheetFuel"), lng::Other("dlgTaxTitleFuel"), data.info, options);
    sheet.addTable(FuelColumns(data, options), data.fuel);
    AddVatSummary(sheet, data.fuelVatRecap, ForeignVatNote(data));
    // With no refuellings in the period the consumption block is left out altogether.
    if (!data.fuel.empty()) {
        sheet.addTitle(lng::Other("dlgTaxRecapTitle"));
        sheet.addRow(RealConsumption(data) + RatedConsumption(data.info));
    }
    // FuelClaim() may have nothing to claim; then neither the empty row nor the note is written.
    if (const std::optional<Claim> claim = FuelClaim(data, options)) {
        sheet.skipRow();
        sheet.addNote(claim->note);
        for (const ClaimedAmount& claimed : claim->amounts)
            sheet.addRow({{claimed.label, {}}, {claimed.amount, {.numberFormat = MoneyFormat(), .bold = true}}});
    }
    sheet.finish();
}

Content BasicAllowanceCell(const Trip& trip) {
    return FormulaOrFigure("ROUND(H%1*I%1,2)", trip.distance * trip.perKmRate, trip.allowance.basic);
}

Content FuelAllowanceCell(const Trip& trip) {
    // A trip without a fuel allowance gets a plain 0, even if it carries a price and a
    // consumption.
    if (trip.allowance.fuel <= 0)
        return 0;
    // Distance in H, fuel price in K, consumption in L: 250 km at 6 l per 100 km and 38 per litre
    // give 2.5 * 6 * 38 = 570.00. Dividing by 100.0 keeps the fraction, where integer division
    // would make 2 of the 2.5.
    return FormulaOrFigure("ROUND((H%1/100)*L%1*K%1,2)", trip.distance / 100.0 * trip.consumption * trip.fuelPrice,
                           trip.allowance.fuel);
}

SheetColumns<Trip> TravelColumns(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const Jurisdiction country = options.taxpayer.jurisdiction;
    const TTripCompensation& sum = data.allowanceSum;
    const QString money = MoneyFormat();
    // One member pointer picks both the column's sum and the cell of a trip, so the two come from
    // the same part. The helper itself uses local references, but the cell function it returns
    // holds just the pointer, by value, and can outlive this call.
    const auto amount = [&](const QString& heading, int width, double TTripCompensation::*part) {
        return SheetColumn<Trip>{{heading, width, money, Sum{sum.*part}},
                                 [part](const Trip& trip) { return trip.allowance.*part; }};
    };
    return {
        {{lng::Other("dlgTaxColDepDateTime"), 17}, &Trip::departure},
        {{lng::Other("dlgTaxColArrDateTime"), 17}, &Trip::arrival},
        {{lng::Other("ColDriver"), 18}, &Trip::driver},
        {{lng::Other("dlgTaxColRoute"), 24}, RouteText},
        {{lng::Other("ColPurpose"), 22}, &Trip::purpose},
        {{WithoutColon(lng::Dialogs("dlgRBEFreeMeals")), 13},
         [country](const Trip& trip) { return FormatProvidedMeals(trip.freeMeals, country); }},
        {{WithoutColon(lng::Dialogs("dlgRBEFuelPriceSrc")), 15},
         [](const Trip& trip) {
             // The price source means something only where fuel is paid for; other trips show
             // "---".
             return trip.allowance.fuel > 0 ? FuelPriceSourceCaption(trip.fuelPriceSource) : NoValue;
         }},
        {{WithUnit(lng::Other("dlgTaxColDriven"), KilometreUnit()), 11, IntegerFormat,
          Sum{static_cast<double>(data.allowanceKm)}},
         &Trip::distance},
        {{lng::Other("dlgTaxColBaseRate"), 12, GroupedFormat(PerKmRateDecimals(country))}, &Trip::perKmRate},
        {{lng::Other("dlgTaxColBaseAllow"), 15, money, Sum{sum.basic}}, BasicAllowanceCell},
        {{lng::Other("dlgTaxColFuelPrice"), 12, PriceFormat(options)}, &Trip::fuelPrice},
        {{lng::Other("dlgTaxColConsTP"), 11, DecimalFormat}, &Trip::consumption},
        {{lng::Other("dlgTaxColFuelAllow"), 15, money, Sum{sum.fuel}}, FuelAllowanceCell},
        amount(lng::Other("dlgTaxColMealAllow"), 14, &TTripCompensation::perDiem),
        amount(lng::Other("dlgTaxColIncidentals"), 14, &TTripCompensation::incidentals),
        amount(lng::Other("dlgTaxColRounding"), 13, &TTripCompensation::rounding),
        {{lng::Other("dlgTaxColTotalAllow"), 16, money, Sum{sum.total}},
         [](const Trip& trip) {
             // Adds the basic, fuel and meal allowances, the incidentals and the rounding, in
             // columns J, M, N, O and P. The rounding is a column of its own, so the sum reaches
             // the rounded total.
             return Formula{"J%1+M%1+N%1+O%1+P%1", trip.allowance.total};
         }},
    };
}

void WriteTravelSheet(report::Workbook& workbook, const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    ReportSheet sheet(workbook, lng::Other("dlgTaxSheetTravel"), lng::Other("dlgTaxTitleTravel"), data.info, options);
    // Lists `allowanceTrips`, not the trips of the logbook, so the kilometre total of this sheet
    // can differ from the one there.
    sheet.addTable(TravelColumns(data, options), data.allowanceTrips, lng::Other("dlgTaxRecapTotalToPay"));
    sheet.finish();
}

void WriteExpensesSheet(report::Workbook& workbook, const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    const bool vatPayer = options.taxpayer.vatPayer;
    ReportSheet sheet(workbook, lng::Other("dlgTaxSheetExpenses"), lng::Other("dlgTaxTitleExpenses"), data.info,
                      options);
    SheetColumns<Expense> columns{
        {{lng::Other("ColDate"), 13}, &Expense::date},
        {{lng::Other("ColCategory"), 22}, &Expense::category},
        {{lng::Other("ColDescription"), 36}, &Expense::description},
    };
    // Three columns come before these, so the net amount is in D and the total in G.
    AddAmountColumns(columns, data.expenseSum, vatPayer, "G%1-D%1", 16);
    sheet.addTable(columns, data.expenses);
    if (!data.expenseCategoryRecap.empty()) {
        const SheetColumn<TTaxExpenseCatRecapRow> category{{lng::Other("ColCategory"), 24},
                                                           &TTaxExpenseCatRecapRow::category};
        sheet.addTitle(lng::Other("dlgTaxRecapExpByCat"));
        // The table by category splits the same expenses as the table above, so it ends in the
        // same sum.
        sheet.addTable(RecapColumns(category, data.expenseSum, vatPayer), data.expenseCategoryRecap);
    }
    AddVatSummary(sheet, data.expenseVatRecap);
    sheet.finish();
}

} // namespace

void WriteWorkbook(const TTaxVehicleDataset& data, const TTaxExportOptions& options, const QString& path) {
    // The order here is the order of the sheets. The writers must share one signature, or the
    // array could not hold them.
    constexpr std::array sheets{
        std::pair(TaxReportLogbook, &WriteLogbookSheet), std::pair(TaxReportFuel, &WriteFuelSheet),
        std::pair(TaxReportTravel, &WriteTravelSheet), std::pair(TaxReportExpenses, &WriteExpensesSheet)};
    report::Workbook workbook(path);
    for (const auto& [report, writeSheet] : sheets) {
        // applicable() reduces a trailer's reports to expenses, so it gets no other sheet even
        // when all are requested.
        if (data.info.applicable(options.reports).testFlag(report))
            writeSheet(workbook, data, options);
    }
    workbook.save();
}

} // namespace karvon::tax
