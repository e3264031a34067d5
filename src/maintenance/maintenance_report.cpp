#include "maintenance/maintenance_report.h"

#include "foundation/common/formats.h"
#include "report/captions.h"
#include "report/export_file.h"
#include "report/workbook.h"

namespace karvon {
namespace {

using namespace report;

/// Meant to be read as a page, rather than worked with as data.
bool IsDocument(Format format) {
    return format != Format::Csv && format != Format::Xlsx;
}

double WidthIn(Format format, const MaintenanceColumn& column) {
    if (format == Format::Xlsx)
        return column.sheetWidth;
    return format == Format::Print ? column.printWidth : column.pdfWidth;
}

void AddColumn(Layout<TUdrzbaZaznam>& layout, const MaintenanceColumn& column, Format format) {
    const QString caption = FieldCaption(column.field);
    const double width = WidthIn(format, column);
    const bool plainNumbers = format == Format::Csv;
    const bool printed = format == Format::Print;
    switch (column.field) {
    case MaintenanceField::Odometer:
        return layout.add(NumberColumn(caption, 0, width).ungrouped(plainNumbers), &TUdrzbaZaznam::tachometr);
    case MaintenanceField::Date:
        return layout.add(DateColumn(caption, width).centered(!printed),
                          [](const TUdrzbaZaznam& row) { return row.hasDate() ? Cell(row.datum) : row.dateText(); });
    case MaintenanceField::Description:
        return layout.add(TextColumn(caption, width), &TUdrzbaZaznam::popis);
    case MaintenanceField::Price:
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

} // namespace

Report MaintenanceReport(const MaintenanceQuery& query, const std::vector<TUdrzbaZaznam>& rows,
                         const QString& vehicleName, Format format) {
    const MaintenanceListDescription& list = DescriptionOf(query.mode);
    const QString fileName = list.title.text() + ' ' + vehicleName;
    Report result{
        .title = list.title.text() + " - " + vehicleName + (query.isFiltered() ? FilteredSuffix() : QString()),
        .fileName = IsDocument(format) ? fileName : WithRoundBrackets(fileName),
        .sheetName = vehicleName,
        .totalsLabel = IsDocument(format) ? TotalWithCount(static_cast<int>(rows.size())) : QString(),
        // One page serves the HTML file and the PDF.
        .style = {.orientation = QPageLayout::Portrait,
                  .html = {.asOnPaper = true},
                  .pdf = {.classedTexts = true, .underlinedHeading = true},
                  .print = {.sideMargin = 15, .topMargin = 15, .fontSize = 9}},
    };
    if (query.isLimitedByPeriod())
        result.filterLines = {PeriodLine(query.period)};

    Layout<TUdrzbaZaznam> layout;
    for (const MaintenanceColumn& column : list.columns)
        AddColumn(layout, column, format);
    if (query.mode == MaintenanceMode::Intervals && IsDocument(format))
        layout.add(format == Format::Print ? CheckBoxColumn("OK") : CheckBoxColumn("OK").pixelsWide(40),
                   [](const TUdrzbaZaznam&) { return Cell(); });
    layout.fill(result, rows, [format](const TUdrzbaZaznam& row) { return DueFlag(row.state, format); });
    return result;
}

} // namespace karvon
