/*
 * Builds the printable HTML page that a tax report is written on. Constructing a ReportPage writes
 * the title and the taxpayer and vehicle blocks at once; the caller then adds tables, boxes and
 * notes, and ends with finish(). The methods append to the shared page_, so the order of calls is
 * the order on paper. Totals arrive already summed, as nothing is added up here. The VAT status
 * kept by the constructor decides which amount columns appear.
 */
#include "statistics/tax/report_page.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "statistics/tax/report_style.h"
#include "statistics/tax/wording.h"

namespace karvon::tax {
namespace {

using report::Tag;

// Holds a whole opening tag with its attributes, the form in which Tag is called throughout.
const QString TotalRowTag = R"(tr class="total-row")";

// Left alignment adds no class and leaves the cell to the default style.
QString Aligned(const QString& tag, Align align) {
    return tag + (align == Align::Right ? R"( class="num")" : align == Align::Centre ? R"( class="center")" : "");
}

Html Cell(const Html& content, Align align = Align::Left) {
    return Tag(Aligned("td", align), content);
}

Html SpanningCell(const Html& content, qsizetype columns) {
    return Tag(QString(R"(td colspan="%1")").arg(columns), content);
}

// The widths are percentages of the table, so those of one table should come to about 100.
Html HeadingRow(const std::vector<PageHeading>& headings) {
    Html cells;
    for (const PageHeading& heading : headings)
        cells += Tag(Aligned("th", heading.align) + QString(R"( style="width: %1%;")").arg(heading.widthPercent),
                     heading.text);
    return Tag("thead", Tag("tr", cells));
}

// The label spans the columns before the first one that has a total. With six columns, a total in
// the fourth that spans two and none in the last, the row is a label over 3, a cell over 2 and a
// dash. Without any total the label takes the full width. The first column must have no total, or
// no room is left for the label.
Html TotalRow(const std::vector<PageHeading>& headings, const QString& label) {
    auto column = std::ranges::find_if(headings, [](const PageHeading& heading) { return !heading.total.isEmpty(); });
    Html cells = SpanningCell(label, column - headings.begin());
    // Each step skips the columns that a total covers, so a total set on a covered column is not
    // shown. totalSpan must be at least 1, or the loop would not advance, and must not reach past
    // the last heading.
    for (; column < headings.end(); column += column->totalSpan) {
        if (column->totalSpan > 1)
            cells += SpanningCell(column->total, column->totalSpan);
        else
            cells += column->total.isEmpty() ? Cell("–", Align::Centre) : Cell(column->total, Align::Right);
    }
    return Tag(TotalRowTag, cells);
}

Html HeaderTitle(const QString& title) {
    return Tag(R"(div class="hdr-title")", title);
}

Html HeaderLine(const Html& content) {
    return Tag(R"(div class="hdr-line")", content);
}

// Captions come with or without a colon; one is added where it is missing, so "VIN" prints as
// "VIN:".
Html HeaderFact(const QString& label, const Html& value) {
    return Tag(R"(span class="hdr-label")", label.endsWith(u':') ? label : label + ':') + " " + value;
}

// The numeric consumption comes first, and the text entered for the vehicle stands in when the
// number is 0 or less.
QString RatedConsumptionText(const TTaxVehicleInfo& vehicle) {
    QString text =
        vehicle.normConsumption > 0 ? FormatConsumption(vehicle.normConsumption) : vehicle.normConsumptionText;
    // A slash or the letter l is taken as a sign that the text already has its unit: "6.5" gets
    // the label of the unit in force, "6.5 l" stays as it is.
    const bool namesUnit = text.contains(u'/') || text.contains(u'l', Qt::CaseInsensitive);
    if (!text.isEmpty() && !namesUnit)
        text += ' ' + ConsumptionUnitLabel();
    // In the format string %% prints one percent sign, so a surcharge of 10 ends in "10 %)".
    if (vehicle.winterSurcharge > 0)
        text += FormatText(" (+ %s %s %%)", lng::Other("dlgTaxHdrWinterSurcharge"),
                           FormatTrimmed(vehicle.winterSurcharge, 2));
    return text;
}

// An empty name or address leaves no blank line, while the VAT status is printed in both cases.
Html TaxpayerBlock(const TTaxpayerInfo& taxpayer) {
    Html block = HeaderTitle(lng::Other("dlgTaxHdrTaxpayer"));
    if (!taxpayer.companyName.isEmpty())
        block += HeaderLine(Bold(taxpayer.companyName));
    if (!taxpayer.address.isEmpty())
        block += HeaderLine(taxpayer.address);
    for (const report::Fact& number : TaxNumbers(taxpayer))
        block += HeaderLine(HeaderFact(number.label, number.value));
    const QString status = taxpayer.vatPayer ? lng::Other("dlgTaxHdrVatStatus") : lng::Other("dlgTaxHdrNonVat");
    return block + HeaderLine(HeaderFact("DPH", status));
}

// Facts go two to a line, and the fuel mode gets a line to itself. A fact without a value still
// shows its label.
Html VehicleBlock(const TTaxVehicleInfo& vehicle, const TTaxExportOptions& options) {
    const auto pair = [](const Html& left, const Html& right) { return HeaderLine(left + " | " + right); };
    return HeaderTitle(lng::Other("dlgTaxHdrVehicle")) +
           pair(HeaderFact(lng::Other("ColVehicle"), Bold(vehicle.name)),
                HeaderFact(lng::Other("ColRegNumber"), Bold(vehicle.plate))) +
           pair(HeaderFact("VIN", vehicle.vin), HeaderFact(lng::Dialogs("dlgStatFuel"), vehicle.fuelName)) +
           pair(HeaderFact(lng::Other("dlgTaxHdrNormCons"), RatedConsumptionText(vehicle)),
                HeaderFact(lng::Other("dlgTaxHdrOwnership"), vehicle.ownerName)) +
           pair(HeaderFact(lng::Other("dlgTaxHdrPeriod"), Bold(PeriodText(options.dates))),
                HeaderFact(lng::Other("dlgTaxHdrPeriodLock"), LockText(vehicle))) +
           HeaderLine(HeaderFact(lng::Other("dlgTaxHdrFuelMode"),
                                 FuelModeCaption(options.fuelMode, options.taxpayer.jurisdiction)));
}

// The date is that of the day the page is made, not the end of the period.
Html SignatureRow() {
    Html cells;
    for (const QString& caption : {lng::Other("dlgTaxSignDate").text() + ' ' + FormatDate(Today()),
                                   lng::Other("dlgTaxSignDriver").text(), lng::Other("dlgTaxSignTaxpayer").text()})
        cells += Cell(Tag(R"(div class="sign-line")") + caption);
    return Tag(R"(table class="sign-grid")", Tag("tr", cells));
}

} // namespace

Html Bold(const Html& content) {
    return Tag("strong", content);
}

// Empty content gives no div, so callers can append the result without a test.
Html SmallPrint(const Html& content) {
    return content.isEmpty() ? Html() : Tag(R"(div class="sub-fx")", content);
}

QString RateText(int vatRate) {
    return QString::number(vatRate) + " %";
}

// The style depends on the paper, so it has to be chosen here, before any content is added.
ReportPage::ReportPage(const QString& title, Paper paper, const TTaxVehicleInfo& vehicle,
                       const TTaxExportOptions& options)
    : page_(title + " – " + vehicle.name, ReportStyle(paper == Paper::Landscape)),
      vatPayer_(options.taxpayer.vatPayer) {
    page_.add(Tag("h1", title + " (" + JurisdictionCode(options.taxpayer.jurisdiction) + ')'));
    page_.add(Tag(R"(table class="hdr-grid")",
                  Tag("tr", Cell(TaxpayerBlock(options.taxpayer)) + Cell(VehicleBlock(vehicle, options)))));
}

// Calls cell(row, column) once per cell, row by row and from left to right, and takes the
// alignment from the heading. The totals must be in the headings before the call, as the cells are
// finished HTML and cannot be summed.
void ReportPage::addTable(const std::vector<PageHeading>& headings, size_t rowCount, const QString& totalLabel,
                          const std::function<Html(size_t, size_t)>& cell) {
    // An empty table is replaced by a short notice, without headings or a total row.
    if (rowCount == 0)
        return page_.add(Tag(R"(p class="muted")", lng::Other("dlgTaxRecapNoRecords").text()));
    page_.open(R"(table class="data")");
    page_.add(HeadingRow(headings));
    page_.open("tbody");
    for (size_t row = 0; row < rowCount; ++row) {
        Html cells;
        for (size_t column = 0; column < headings.size(); ++column)
            cells += Cell(cell(row, column), headings[column].align);
        page_.add(Tag("tr", cells));
    }
    // The label carries the number of rows, as in "Total (12)". The row stays inside tbody so that
    // it prints once, whereas browsers can repeat a tfoot on each printed page.
    page_.add(TotalRow(headings, FormatText("%s (%d)", totalLabel, rowCount)));
    page_.close("tbody");
    page_.close("table");
}

// fill runs between the opening and closing of the div, so whatever it adds to the page lands in
// the box. It must close each element it opens.
void ReportPage::addBox(const QString& title, const std::function<void()>& fill) {
    page_.open(R"(div class="recap-box")");
    if (!title.isEmpty())
        page_.add(Tag("h3", title));
    fill();
    page_.close("div");
}

// Each inner vector is one table row of label and value pairs. Rows are not padded, so they should
// have the same number of figures to line up.
void ReportPage::addFigures(const std::vector<std::vector<Figure>>& rows) {
    page_.open(R"(table class="recap")");
    for (const std::vector<Figure>& row : rows) {
        Html cells;
        for (const Figure& figure : row)
            cells += Tag("th", figure.label) + Cell(figure.value, Align::Right);
        page_.add(Tag("tr", cells));
    }
    page_.close("table");
}

void ReportPage::addAmounts(const QString& heading, const std::vector<AmountLine>& lines,
                            const std::optional<VatAmounts>& sum) {
    using Columns = std::vector<std::pair<QString, double VatAmounts::*>>;
    // Title and member pointer are kept together, so headings, lines and the sum row follow the
    // same list and a new column needs one entry here.
    const Columns columns = vatPayer_ ? Columns{{lng::Other("dlgTaxColBaseNoVat"), &VatAmounts::net},
                                                {lng::Other("dlgTaxColVatAmount"), &VatAmounts::vat},
                                                {lng::Other("dlgTaxColTotalWithVat"), &VatAmounts::total}}
                                      : Columns{{lng::Other("ColTotalPrice"), &VatAmounts::total}};
    const auto cellsOf = [&](const AmountLine& line) {
        Html cells = Cell(line.label);
        for (const auto& [title, amount] : columns)
            cells += Cell(FormatMoney(line.amounts.*amount), Align::Right);
        return cells;
    };
    Html headings = Tag("th", heading);
    for (const auto& [title, amount] : columns)
        headings += Tag(Aligned("th", Align::Right), title);

    page_.open(R"(table class="recap")");
    page_.add(Tag("thead", Tag("tr", headings)));
    for (const AmountLine& line : lines)
        page_.add(Tag("tr", cellsOf(line)));
    // The sum is the caller's and is not checked against the lines.
    if (sum)
        page_.add(Tag(TotalRowTag, cellsOf({lng::Other("Total"), *sum})));
    page_.close("table");
}

void ReportPage::addNote(const Html& note) {
    if (!note.isEmpty())
        page_.add(Tag(R"(div class="note-box")", note));
}

// Without rates but with a note, the box holds the note alone; without either there is no box.
void ReportPage::addVatSummary(const VatRecap& recap, const QString& note) {
    if (recap.rows.empty() && note.isEmpty())
        return;
    std::vector<AmountLine> lines;
    // The rate becomes the label of the line, and the amounts of the row go along with it.
    for (const TTaxVatRecapRow& row : recap.rows)
        lines.push_back({RateText(row.vatRate), row});
    addBox(lng::Other("dlgTaxRecapVatSummary"), [&] {
        if (!lines.empty())
            addAmounts(lng::Other("dlgTaxColVatRate"), lines, recap.sum);
        addNote(note);
    });
}

// No claim writes nothing. Otherwise the note comes first, then each amount on a row of its own; a
// claim without amounts shows just its note.
void ReportPage::addClaim(const std::optional<Claim>& claim) {
    if (!claim)
        return;
    std::vector<std::vector<Figure>> rows;
    for (const ClaimedAmount& claimed : claim->amounts)
        rows.push_back({{claimed.label, Bold(FormatMoney(claimed.amount))}});
    addBox({}, [&] {
        addNote(claim->note);
        if (!rows.empty())
            addFigures(rows);
    });
}

// Call it last: the signatures and the print footer are added after whatever the page already
// holds, and then the page is returned.
QString ReportPage::finish(Signatures signatures) {
    if (signatures == Signatures::DriverAndTaxpayer)
        page_.add(SignatureRow());
    page_.addPrintFooter();
    return page_.finish();
}

} // namespace karvon::tax
