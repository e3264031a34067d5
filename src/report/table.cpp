/*
 * Works out what a report shows beyond its raw records: cell texts, the sums of headings and
 * totals, column shares and the look of rows. Sums are taken from the flat row list, in which a
 * heading's records follow it, and pass through CellText to look like the column's other cells.
 * Both kinds of summary row end in WithCaption, which measures how far the caption may stretch.
 */
#include "report/table.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "report/stored_color.h"

#include <algorithm>
#include <span>

namespace karvon::report {
namespace {

// Headings inside the range are skipped and cells without a number add nothing, so a range with no
// numbers gives 0.
Cell SumCell(std::span<const Row> rows, size_t index, const Column& column) {
    double sum = 0;
    for (const Row& row : rows) {
        if (row.level != Row::Level::Record)
            continue;
        if (const double* number = std::get_if<double>(&row.cells[index].value))
            sum += *number;
    }
    const QString text = CellText(sum, column);
    // The unit goes into the text alone; the value stays a bare number for output that calculates.
    return {sum, column.sumUnit.isEmpty() ? text : text + ' ' + column.sumUnit};
}

/// The caption reaches to the first filled cell.
SummaryRow WithCaption(Cell caption, std::vector<Cell> cells) {
    // The caption takes column 0, so the search starts at 1 and needs at least one cell. With
    // column 3 the first filled one the span is 3; with none filled it is the full width.
    const auto filled = std::find_if_not(cells.begin() + 1, cells.end(), std::mem_fn(&Cell::isEmpty));
    const int span = int(filled - cells.begin());
    return {std::move(caption), span, std::move(cells)};
}

} // namespace

QString CellText(const Cell& cell, const Column& column) {
    // A ready text wins over the value, which is how a sum keeps its unit.
    if (!cell.text.isEmpty())
        return cell.text;
    if (const double* number = std::get_if<double>(&cell.value)) {
        return column.grouped ? FormatNumber(*number, column.decimals) : FormatFixed(*number, column.decimals);
    }
    if (const QDate* date = std::get_if<QDate>(&cell.value))
        return FormatDate(*date);
    if (const QDateTime* moment = std::get_if<QDateTime>(&cell.value))
        return FormatDateTime(*moment);
    return {};
}

SummaryRow HeadingRow(const Report& report, size_t index) {
    const Row& heading = report.rows[index];
    std::vector<Cell> cells(report.columns.size());
    if (report.style.groupSums) {
        const auto first = report.rows.begin() + index + 1;
        // An inner heading ends at the next one of its level or at the next group; a group runs
        // past its inner headings up to the next group.
        const auto last = std::find_if(first, report.rows.end(), [&](const Row& row) {
            return row.level == Row::Level::Group || row.level == heading.level;
        });
        for (size_t i = 1; i < cells.size(); ++i) {
            if (report.columns[i].total == Total::Sum)
                cells[i] = SumCell({first, last}, i, report.columns[i]);
        }
    }
    return WithCaption(heading.cells.front(), std::move(cells));
}

SummaryRow TotalsRow(const Report& report) {
    std::vector<Cell> cells(report.columns.size());
    for (size_t i = 1; i < cells.size(); ++i) {
        if (report.columns[i].total == Total::Sum)
            cells[i] = SumCell(report.rows, i, report.columns[i]);
        else if (report.columns[i].total == Total::Dash)
            cells[i] = QString("–");
    }
    return WithCaption(report.totalsLabel, std::move(cells));
}

std::vector<double> PageShares(const std::vector<Column>& columns) {
    double rest = 100;
    for (const Column& column : columns)
        rest -= column.width;
    const auto open = std::ranges::count_if(columns, [](const Column& column) { return column.width == 0; });

    // Widths 20, 0, 30 and 0 leave a rest of 50 for two open columns, 25 each.
    std::vector<double> shares;
    for (const Column& column : columns)
        shares.push_back(column.width > 0 ? column.width : rest / double(open));
    return shares;
}

FlagLook LookOf(Flag flag) {
    const QColor red(176, 0, 0);
    const QColor amber(140, 80, 0);
    switch (flag) {
    case Flag::Anomaly:
        return {"anomaly", red, true};
    case Flag::Error:
        return {"row-error", red, false};
    case Flag::Warning:
        return {"row-warning", amber, false};
    case Flag::Overdue:
        return {"overdue", red, true};
    case Flag::DueSoon:
        return {"warning", amber, false};
    case Flag::None:
        break;
    }
    return {"", Qt::black, false};
}

// Every level other than Group gets the month settings.
HeadingLook LookOf(Row::Level level) {
    if (level == Row::Level::Group)
        return {FromStoredColor(settings::YearColor.get()), settings::YearBold.get()};
    return {FromStoredColor(settings::MonthColor.get()), settings::MonthBold.get()};
}

} // namespace karvon::report
