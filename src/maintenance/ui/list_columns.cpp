/*
 * Turns the column descriptions of a maintenance mode into grid columns, and the due state of a
 * row into its colours. The description decides which columns appear, in what order and how wide;
 * the switch here only decides which member of the row feeds each field.
 */
#include "maintenance/ui/list_columns.h"

#include "ui/colors.h"

namespace karvon {
namespace {

using Record = TUdrzbaZaznam;

Column<Record> GridColumn(const MaintenanceColumn& column) {
    const QString caption = FieldCaption(column.field);
    switch (column.field) {
    case MaintenanceField::Odometer:
        return {caption, column.gridWidth, &Record::tachometr};
    case MaintenanceField::Date:
        return Column<Record>(caption, column.gridWidth, &Record::datum, std::mem_fn(&Record::dateText))
            .aligned(Qt::AlignHCenter);
    case MaintenanceField::Price:
        return {caption, column.gridWidth, &Record::soucet};
    case MaintenanceField::Type:
        return {caption, column.gridWidth, &Record::typeText};
    case MaintenanceField::Description:
        break;
    }
    // simplified() turns line breaks and runs of blanks into single spaces, so a description of
    // several lines fits into one row of the grid.
    return Column<Record>(caption, column.gridWidth, [](const Record& row) { return row.popis.simplified(); })
        .stretching();
}

} // namespace

Columns<TUdrzbaZaznam> MaintenanceColumns(MaintenanceMode mode) {
    Columns<Record> columns;
    std::ranges::transform(DescriptionOf(mode).columns, std::back_inserter(columns), GridColumn);
    return columns;
}

// The column number is ignored, so a row has the same style in all its cells.
CellStyle MaintenanceCellStyle(const TUdrzbaZaznam& row, int) {
    switch (row.state) {
    case DueState::Overdue:
        return {.text = colors::ErrorText, .background = colors::ErrorRow, .bold = true};
    case DueState::Warning:
        return {.text = colors::WarningText, .background = colors::WarningRow};
    case DueState::NotDue:
        break;
    }
    return {};
}

} // namespace karvon
