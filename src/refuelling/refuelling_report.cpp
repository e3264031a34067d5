/*
 * Lays out a refuelling list as a report for paged output, CSV or a spreadsheet. The heading, the
 * line of criteria and the totals label come first; then the columns are added in the order they
 * appear, figures before texts. A column pairs its caption and format with a function that takes
 * the cell from a row, and the layout finally runs the rows through these functions. Rows hold
 * litres and kilometres, and the cells convert them to the units in force.
 */
#include "refuelling/refuelling_report.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"
#include "refuelling/prices.h"
#include "report/captions.h"
#include "report/workbook.h"

namespace karvon {
namespace {

using namespace report;

/// Per cent of the page. The last column, and any without a figure here, takes the rest.
struct Widths {
    // The tables below fill these by position, so a new member or another order means changing
    // their figures too.
    double odometer, date, volume, unitPrice, price, netPrice, consumption, distance, driver;
};

struct WidthsByVat {
    Widths nonPayer;
    Widths payer;
};

// Members left out are 0. A non-payer's figures add up to 86 here, which leaves 14 per cent for
// the distance as the last column. The 0 for the net price belongs to a column that is not added
// for non-payers.
constexpr WidthsByVat PdfWidths{{14, 13, 14, 14, 17, 0, 14}, {12, 11, 12, 12, 14, 14, 12}};
constexpr WidthsByVat PrintWidths{{15, 12, 14, 14, 17, 0, 13}, {13, 11, 12, 12, 14, 14, 12}};
// Distance has a width here, as a text column follows it. A non-payer's figures add up to 78, so
// the driver or the note gets the remaining 22 per cent.
constexpr WidthsByVat PrintWidthsWithOneText{{12, 10, 11, 11, 13, 0, 11, 10}, {11, 9, 10, 10, 12, 12, 10, 9}};
// The driver has a width as well, since the note comes last: for a non-payer 85 per cent is given
// out and the note takes 15.
constexpr WidthsByVat PrintWidthsWithTwoTexts{{11, 9, 10, 10, 12, 0, 10, 9, 14}, {10, 8, 9, 9, 11, 11, 9, 8, 12}};

bool IsPaged(Format format) {
    return format == Format::Pdf || format == Format::Print;
}

// The choice of text columns matters for print alone; a PDF has one table, and driver alone and
// note alone share another.
Widths WidthsOf(Format format, RefuelPrintColumns columns) {
    if (!IsPaged(format))
        return {};
    const WidthsByVat& widths = format == Format::Pdf                          ? PdfWidths
                                : columns == RefuelPrintColumns::Standard      ? PrintWidths
                                : columns == RefuelPrintColumns::DriverAndNote ? PrintWidthsWithTwoTexts
                                                                               : PrintWidthsWithOneText;
    return VatPayer() ? widths.payer : widths.nonPayer;
}

void AddPrices(Layout<TTankovani>& layout, Format format, const Widths& widths) {
    const auto priceColumn = [](const QString& caption, bool namesCurrency, double width) {
        return NumberColumn(namesCurrency ? WithUnit(caption, CurrencySymbol()) : caption, 2, width)
            .ungrouped()
            .summed()
            .inSheetAs(CurrencyFormat(CurrencySymbol()));
    };
    const int decimals = PriceDecimals();
    // Adding up unit prices would mean nothing, so paged totals show a dash in this column. A
    // sheet uses the same decimals up to three, and two beyond that.
    layout.add(NumberColumn(lng::Other("ColPrice").text() + '/' + VolumeUnit(), decimals, widths.unitPrice)
                   .ungrouped()
                   .dashInTotals(IsPaged(format))
                   .inSheetAs(FixedFormat(decimals <= 3 ? decimals : 2)),
               [](const TTankovani& row) { return PricePerShownUnit(row.unitPrice); });
    layout.add(priceColumn(lng::Other("ColPrice"), format != Format::Csv && format != Format::Xlsx, widths.price),
               &TTankovani::totalPrice);
    // Must agree with the choice made in WidthsOf, which gives this column a width for payers
    // only.
    if (VatPayer())
        layout.add(priceColumn(lng::Other("ColPriceNoVat"), format != Format::Csv, widths.netPrice),
                   &TTankovani::netPrice);
}

void AddFigures(Layout<TTankovani>& layout, RefuelListMode mode, Format format, const Widths& widths) {
    // Makes a figure strong just in the column that its check is about. The mode is captured by
    // value because the cell functions are kept in the layout and run later.
    const auto foundBy = [mode](RefuelListMode check, const TTankovani& row) {
        return mode == check && row.marker == RefuelMarker::Suspect;
    };
    const QString odometer = lng::Other("ColOdometer");
    // A refuelling without a known reading gets an empty cell, so that no false 0 appears.
    layout.add(
        NumberColumn(format == Format::Print ? WithUnit(odometer, KilometreUnit()) : odometer, 0, widths.odometer)
            .ungrouped()
            .inSheetAs(GroupedFormat(0)),
        [](const TTankovani& row) { return IsKnownReading(row.odometer) ? Cell(row.odometer) : Cell(); });
    layout.add(DateColumn(lng::Other("ColDate"), widths.date).centered(IsPaged(format)), &TTankovani::date);
    layout.add(NumberColumn(WithUnit(lng::Other("ColVolume"), VolumeUnit()), 2, widths.volume).summed(),
               [foundBy](const TTankovani& row) {
                   // Converted before summing, so the column's total is in the shown unit too.
                   return Cell(row.litres * VolumeFactor()).strong(foundBy(RefuelListMode::VolumeCheck, row));
               });
    AddPrices(layout, format, widths);
    layout.add(NumberColumn(lng::Other("ColAverage"), 2, widths.consumption).ungrouped().dashInTotals(IsPaged(format)),
               [foundBy](const TTankovani& row) {
                   // A row without a consumption shows the dashes of consumptionText() in place of
                   // a 0.
                   return (row.consumption > 0 ? Cell(ConvertConsumption(row.consumption))
                                               : Cell(row.consumptionText()))
                       .strong(foundBy(RefuelListMode::ConsumptionCheck, row));
               });
    // Kilometres are whole numbers, while converted distances need decimals: 100 km is 62.14
    // miles.
    const int decimals = MetricUnits() ? 0 : 2;
    layout.add(NumberColumn(WithUnit(lng::Other("ColDistance"), DistanceUnit()), decimals, widths.distance)
                   .summed()
                   .inSheetAs(GroupedFormat(decimals)),
               [](const TTankovani& row) {
                   const double distance = row.distance * DistanceFactor();
                   // A missing distance keeps its number beside the dashes, so the cell is not
                   // text alone in a summed column.
                   return row.distance > 0 ? Cell(distance) : Cell(distance, row.distanceText());
               });
}

// Files without pages get note and driver whatever was chosen, and CSV the city as well. Print
// gets the chosen columns, and a PDF none.
void AddTexts(Layout<TTankovani>& layout, Format format, RefuelPrintColumns columns, const Widths& widths) {
    using enum RefuelPrintColumns;
    if (!IsPaged(format)) {
        layout.add(TextColumn(lng::Other("ColNote")), &TTankovani::note);
        layout.add(TextColumn(lng::Other("ColDriver")), &TTankovani::driverName);
    }
    if (format == Format::Csv)
        layout.add(TextColumn(lng::Other("ColCity")), &TTankovani::city);
    if (format != Format::Print)
        return;
    // The driver must come before the note: with both chosen, the driver has a set width and the
    // note fills the rest of the page.
    if (columns == Driver || columns == DriverAndNote)
        layout.add(TextColumn(lng::Other("ColDriver"), widths.driver), &TTankovani::driverName);
    if (columns == Note || columns == DriverAndNote)
        layout.add(TextColumn(lng::Other("NoteText")), &TTankovani::note);
}

QString HeadingSuffix(RefuelListMode mode) {
    switch (mode) {
    case RefuelListMode::Filtered:
        return FilteredSuffix();
    case RefuelListMode::VolumeCheck:
        return FilteredSuffix() + " (" + lng::Other("WrongRefuelings").text() + ')';
    case RefuelListMode::ConsumptionCheck:
        return FilteredSuffix() + " (" + lng::Other("SuspRefuelings").text() + ')';
    case RefuelListMode::Plain:
        break;
    }
    return {};
}

FilterLine Criteria(const RefuellingList& list) {
    const RefuellingQuery& query = list.query;
    // The filter's description already opens with its time span, so no period line is added.
    if (query.mode == RefuelListMode::Filtered)
        return {{{}, FilterDescription(query.filter, query.period)}};
    FilterLine line = PeriodLine(query.period);
    // The threshold is kept in litres and is therefore named in litres, even where volumes are
    // shown in another unit.
    if (query.mode == RefuelListMode::VolumeCheck)
        line.push_back({lng::Other("Refueled"), FormatText("> %d %s", list.tankVolume, LitreUnit())});
    if (query.mode == RefuelListMode::ConsumptionCheck) {
        line.push_back({lng::Other("AverageCons"), FormatText("%s %s ±%d%%", FormatConsumption(list.averageConsumption),
                                                              ConsumptionUnitLabel(), list.deviationPercent)});
    }
    return line;
}

/// On screen only a VAT payer's log has totals.
QString TotalsLabel(Format format, qsizetype count) {
    if (IsPaged(format))
        return TotalWithCount(count);
    if (!VatPayer())
        return {};
    return format == Format::Xlsx ? TotalLabel() : lng::Other("Total").text();
}

} // namespace

QStringList RefuelPrintChoices() {
    const QString driver = lng::Other("ColDriver");
    const QString note = lng::Other("ColNote");
    return {driver, note, driver + " + " + note};
}

// The rows are passed apart from the list and are the ones printed and counted. The list supplies
// the mode, the criteria and the thresholds, so both should stem from the same query.
Report RefuellingReport(const RefuellingList& list, const std::vector<TTankovani>& rows, const QString& vehicleName,
                        Format format, RefuelPrintColumns printColumns) {
    Report log{.title = lng::Other("RefuelingLogOf").text() + ' ' + vehicleName.trimmed(),
               .headingSuffix = HeadingSuffix(list.query.mode),
               .sheetName = vehicleName,
               .filterLines = {Criteria(list)},
               .totalsLabel = TotalsLabel(format, std::ssize(rows)),
               .style = {.wrap = false, .sheet = {.gapBeforeTotals = false}}};

    Layout<TTankovani> layout;
    const Widths widths = WidthsOf(format, printColumns);
    // Columns appear in the order of these two calls, and the widths count on the texts coming
    // last.
    AddFigures(layout, list.query.mode, format, widths);
    AddTexts(layout, format, printColumns, widths);
    // Rows above the settings' limit are not flagged; the flag is for what a check has found.
    layout.fill(log, rows,
                [](const TTankovani& row) { return row.marker == RefuelMarker::Suspect ? Flag::Anomaly : Flag::None; });
    return log;
}

} // namespace karvon
