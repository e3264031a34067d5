#pragma once

// What the five writers share: cell texts, sums, widths and the look of rows.

#include "report/report.h"

namespace karvon::report {

/// A cell as CSV, HTML, PDF and print show it.
QString CellText(const Cell& cell, const Column& column);

/// A heading or totals row: a caption across the first columns, then a cell for each other column.
struct SummaryRow {
    Cell caption;
    int span = 1;
    /// By column; those under the caption are empty. Sums carry both their value and their text.
    std::vector<Cell> cells;
};

/// The heading in `report.rows[index]`, with the sums of its records if the style asks for them.
SummaryRow HeadingRow(const Report& report, size_t index);
SummaryRow TotalsRow(const Report& report);

/// Each column's share of the page in per cent.
std::vector<double> PageShares(const std::vector<Column>& columns);

struct FlagLook {
    const char* cssClass;
    QColor color;
    bool bold;
};
FlagLook LookOf(Flag flag);

/// The user's choice for the year and month rows of trees.
struct HeadingLook {
    QColor color;
    bool bold;
};
HeadingLook LookOf(Row::Level level);

} // namespace karvon::report
