/*
 * Turns the rows of a maintenance list into a report for one output format. MaintenanceReport sets
 * the titles and style, adds the columns from the list's description and fills in the rows with a
 * mark for what is due. For formats other than print, CSV and the workbook, the report also
 * carries a function that lets MaintenancePage write it as a complete HTML page. That page has
 * column markup of its own, which must agree with the list's description in number and order.
 */
#include "maintenance/maintenance_report.h"

#include "foundation/common/formats.h"
#include "report/captions.h"
#include "report/export_file.h"
#include "report/html.h"
#include "report/table.h"
#include "report/workbook.h"

namespace karvon {
namespace {

using namespace report;

/// Meant to be read as a page, rather than worked with as data.
bool IsDocument(Format format) {
    return format != Format::Csv && format != Format::Xlsx;
}

// The unit depends on the format: characters for a workbook, per cent of the page otherwise. CSV
// also ends up with pdfWidth.
double WidthIn(Format format, const MaintenanceColumn& column) {
    if (format == Format::Xlsx)
        return column.sheetWidth;
    return format == Format::Print ? column.printWidth : column.pdfWidth;
}

// Pairs the column's look with the member of the record that fills it. Each case returns the void
// result of layout.add, so no break is needed.
void AddColumn(Layout<TUdrzbaZaznam>& layout, const MaintenanceColumn& column, Format format) {
    const QString caption = FieldCaption(column.field);
    const double width = WidthIn(format, column);
    const bool plainNumbers = format == Format::Csv;
    const bool printed = format == Format::Print;
    switch (column.field) {
    case MaintenanceField::Odometer:
        return layout.add(NumberColumn(caption, 0, width).ungrouped(plainNumbers), &TUdrzbaZaznam::tachometr);
    case MaintenanceField::Date:
        // A missing date becomes the text "-", while a real one is passed on as a date value and
        // not as text.
        return layout.add(DateColumn(caption, width).centered(!printed),
                          [](const TUdrzbaZaznam& row) { return row.hasDate() ? Cell(row.datum) : row.dateText(); });
    case MaintenanceField::Description:
        return layout.add(TextColumn(caption, width), &TUdrzbaZaznam::popis);
    case MaintenanceField::Price:
        // The currency symbol goes with the sum in print alone. MaintenancePage relies on this
        // column being summed, as it takes the repairs' total from TotalsRow.
        return layout.add(NumberColumn(caption, 2, width)
                              .ungrouped(plainNumbers)
                              .summed(printed ? CurrencySymbol() : QString())
                              .inSheetAs(GroupedFormat(2)),
                          &TUdrzbaZaznam::soucet);
    case MaintenanceField::Type:
        return layout.add(TextColumn(caption, width), &TUdrzbaZaznam::typeText);
    }
}

/// The workbook has only one mark, which is kept for what is overdue.
Flag DueFlag(DueState state, Format format) {
    if (state == DueState::Overdue)
        return Flag::Overdue;
    return state == DueState::Warning && format != Format::Xlsx ? Flag::DueSoon : Flag::None;
}

/// The rules of the maintenance page, which serves the HTML file and the PDF alike.
const QStringList PageRules{
    "@page { size: A4 portrait; margin: 12mm 10mm; }",
    "body { " + FontFamily + " font-size: 8.5pt; margin: 0; color: #111; }",
    "h2 { font-size: 13pt; margin: 0 0 8px 0; color: #111; border-bottom: 2px solid #333; padding-bottom: 4px; }",
    ".filter-box { font-size: 8pt; border-left: 3px solid #666; padding-left: 8px; margin-bottom: 10px; color: #444; }",
    "table { border-collapse: collapse; width: 100%; table-layout: fixed; }",
    "tr { page-break-inside: avoid; }",
    "thead { display: table-header-group; }",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
    "th, td { border: 1px solid #777; padding: 4px 6px; overflow: hidden; white-space: nowrap; "
    "text-overflow: ellipsis; }",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
    "th { background-color: #eee !important; font-weight: bold; font-size: 8pt; -webkit-print-color-adjust: exact; "
    "print-color-adjust: exact; }",
    ".num, .center, .chk-cell { white-space: nowrap; }",
    ".num { text-align: right; }",
    ".center { text-align: center; }",
    ".left { text-align: left; white-space: normal; word-wrap: break-word; line-height: 1.3; }",
    ".chk-cell { text-align: center; width: 35px; }",
    ".checkbox { display: inline-block; width: 13px; height: 13px; border: 1.5px solid #222; }",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
    ".overdue { color: #b00000 !important; font-weight: bold; background-color: #ffe4e1 !important; "
    "-webkit-print-color-adjust: exact; print-color-adjust: exact; }",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
    ".warning { color: #8c5000 !important; background-color: #fff7d9 !important; -webkit-print-color-adjust: exact; "
    "print-color-adjust: exact; }",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule, split to fit the line
    ".total-row { font-weight: bold; background-color: #fafafa !important; border-top: 2px solid #555; "
    "-webkit-print-color-adjust: exact; print-color-adjust: exact; }",
    ".footer { font-size: 7.5pt; color: #777; margin-top: 15px; border-top: 1px dashed #bbb; padding-top: 4px; }",
};

/// How a list's columns open their header cells and their cells, left to right.
struct PageColumn {
    // The complete opening tag with class and width; the caption and the closing tag are added by
    // MaintenancePage.
    const char* header;
    const char* cell;
};

// Must list as many columns as DescriptionOf does for the mode, in the same order, because
// MaintenancePage uses one index for both. The widths repeat the pdfWidth values there: repairs
// have 15, 65 and 20 in both places. The intervals' description has no width, so it takes what the
// fixed table layout leaves over.
std::vector<PageColumn> PageColumns(MaintenanceMode mode) {
    switch (mode) {
    case MaintenanceMode::Intervals:
        return {{R"(<th class="num" style="width: 15%;">)", "num"},
                {R"(<th class="center" style="width: 16%;">)", "center"},
                {R"(<th class="left">)", "left"}};
    case MaintenanceMode::Repairs:
        return {{R"(<th class="center" style="width: 15%;">)", "center"},
                {R"(<th class="left" style="width: 65%;">)", "left"},
                {R"(<th class="num" style="width: 20%;">)", "num"}};
    case MaintenanceMode::History:
        return {{R"(<th class="center" style="width: 14%;">)", "center"},
                {R"(<th class="left" style="width: 16%;">)", "left"},
                {R"(<th class="num" style="width: 18%;">)", "num"},
                {R"(<th class="left" style="width: 52%;">)", "left"}};
    case MaintenanceMode::Inspections:
    case MaintenanceMode::Kits:
        break;
    }
    return {{R"(<th class="center" style="width: 20%;">)", "center"},
            {R"(<th class="left" style="width: 80%;">)", "left"}};
}

QString RowOpening(Flag flag) {
    // The class names must match the .overdue and .warning rules in PageRules, otherwise the rows
    // lose their colours.
    if (flag == Flag::Overdue)
        return R"(<tr class="overdue">)";
    return flag == Flag::DueSoon ? R"(<tr class="warning">)" : "<tr>";
}

/// The page of a list, line by line: the heading, the period of the lists that follow one, the table with its
/// total and the footer.
QString MaintenancePage(MaintenanceMode mode, const Report& report) {
    const std::vector<PageColumn> columns = PageColumns(mode);
    const bool intervals = mode == MaintenanceMode::Intervals;
    const QString title = HtmlEscape(report.title);
    QStringList lines{R"(<!DOCTYPE html><html><head><meta charset="utf-8">)", "<title>" + title + "</title>",
                      "<style>"};
    for (const QString& rule : PageRules)
        lines << "  " + rule;
    lines << "</style>"
          << "</head><body>"
          << "<h2>" + title + "</h2>";
    if (!report.filterLines.empty()) {
        QStringList facts;
        for (const Fact& fact : report.filterLines.front())
            facts << "<span><strong>" + fact.label + ":</strong> " + HtmlEscape(fact.value) + "</span>";
        lines << R"(<div class="filter-box">)" << facts.join(" | ") << "</div>";
    }
    lines << "<table><thead><tr>";
    for (size_t i = 0; i < columns.size(); ++i)
        lines << QString("  ") + columns[i].header + HtmlEscape(report.columns[i].caption) + "</th>";
    // The tick box column exists only in this markup. MaintenanceReport adds one to the layout for
    // printing alone, so report.columns has no entry for it here.
    if (intervals)
        lines << R"(  <th class="center" style="width: 40px;">OK</th>)";
    lines << "</tr></thead><tbody>";
    for (const Row& row : report.rows) {
        QString line = RowOpening(row.flag);
        for (size_t i = 0; i < columns.size(); ++i) {
            line += QString(R"(<td class="%1">)").arg(columns[i].cell);
            // The text is formatted by its column and then escaped, as descriptions and notes may
            // hold characters, such as an ampersand, that mean something else in HTML.
            AppendEscaped(line, CellText(row.cells[i], report.columns[i]));
            line += "</td>";
        }
        if (intervals)
            line += R"(<td class="chk-cell"><span class="checkbox"></span></td>)";
        lines << line + "</tr>";
    }
    const QString count = HtmlEscape(report.totalsLabel);
    // In repairs the count spans the date and the description, and the sum stands under the price,
    // which is cell 2 counted from zero. Adding or moving a column means changing the colspan and
    // this index as well.
    if (mode == MaintenanceMode::Repairs) {
        const SummaryRow totals = TotalsRow(report);
        lines << R"(<tr class="total-row"><td colspan="2">)" + count + R"(</td><td class="num">)" +
                     HtmlEscape(totals.cells.at(2).text) + "</td></tr>";
    } else {
        // The span covers the whole row: three columns and the tick box for intervals, four
        // columns for the history, two for inspections and kits.
        const int span = intervals || mode == MaintenanceMode::History ? 4 : 2;
        lines << QString(R"(<tr class="total-row"><td colspan="%1">)").arg(span) + count + "</td></tr>";
    }
    const QString site = ProductSite();
    lines << "</tbody></table>"
          << R"(<div class="footer">)" << FooterText() + (site.isEmpty() ? QString() : " &bull; " + HtmlEscape(site))
          << "</div></body></html>";
    return lines.join("\r\n") + "\r\n";
}

} // namespace

Report MaintenanceReport(const MaintenanceQuery& query, const std::vector<TUdrzbaZaznam>& rows,
                         const QString& vehicleName, Format format) {
    const MaintenanceListDescription& list = DescriptionOf(query.mode);
    const QString fileName = list.title.text() + ' ' + vehicleName;
    // The count is that of the rows passed in, thus after a search. The title says when a search
    // was active; the file name does not. CSV and the workbook get no totals label.
    Report result{
        .title = list.title.text() + " - " + vehicleName + (query.isFiltered() ? FilteredSuffix() : QString()),
        .fileName = IsDocument(format) ? fileName : WithRoundBrackets(fileName),
        .sheetName = vehicleName,
        .totalsLabel = IsDocument(format) ? TotalWithCount(static_cast<int>(rows.size())) : QString(),
        .style = {.orientation = QPageLayout::Portrait, .print = {.sideMargin = 15, .topMargin = 15, .fontSize = 9}},
    };
    // The function keeps a copy of the mode and receives the report as an argument, so it still
    // works after query is gone and result has been handed to the caller.
    if (IsDocument(format) && format != Format::Print)
        result.page = [mode = query.mode](const Report& report) { return MaintenancePage(mode, report); };
    // The same condition limits the query in LoadMaintenanceList, so the period is named when that
    // query cuts the rows to it.
    if (query.isLimitedByPeriod())
        result.filterLines = {PeriodLine(query.period)};

    Layout<TUdrzbaZaznam> layout;
    // The order of adding decides the order of the cells, on which the indexes in MaintenancePage
    // depend.
    for (const MaintenanceColumn& column : list.columns)
        AddColumn(layout, column, format);
    // The page has a box of its own.
    if (query.mode == MaintenanceMode::Intervals && format == Format::Print)
        layout.add(CheckBoxColumn("OK"), [](const TUdrzbaZaznam&) { return Cell(); });
    layout.fill(result, rows, [format](const TUdrzbaZaznam& row) { return DueFlag(row.state, format); });
    return result;
}

} // namespace karvon
