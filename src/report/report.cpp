/*
 * Builds columns and heading rows for a report. The factories return a Column by value, and the
 * modifiers chain on that temporary, changing it in place and returning a reference to it, so the
 * result must be stored or passed on within the same expression.
 */
#include "report/report.h"

#include <algorithm>

namespace karvon::report {

Column&& Column::centered(bool on) && {
    // False leaves the alignment as it was, whereas false in ungrouped() and dashInTotals() sets a
    // value.
    if (on)
        align = Align::Center;
    return std::move(*this);
}

Column&& Column::ungrouped(bool on) && {
    grouped = !on;
    return std::move(*this);
}

Column&& Column::summed(const QString& unit) && {
    total = Total::Sum;
    sumUnit = unit;
    return std::move(*this);
}

Column&& Column::dashInTotals(bool on) && {
    // Replaces an earlier summed(), also when `on` is false.
    total = on ? Total::Dash : Total::Nothing;
    return std::move(*this);
}

Column&& Column::accent() && {
    accented = true;
    return std::move(*this);
}

Column&& Column::inSheetAs(const QString& numberFormat) && {
    sheetFormat = numberFormat;
    return std::move(*this);
}

Column TextColumn(const QString& caption, double width) {
    return {caption, Column::Type::Text, Align::Left, width};
}

Column NumberColumn(const QString& caption, int decimals, double width) {
    return {caption, Column::Type::Number, Align::Right, width, decimals};
}

Column DateColumn(const QString& caption, double width) {
    return {caption, Column::Type::Date, Align::Left, width};
}

Column CheckBoxColumn(const QString& caption, double width) {
    return {caption, Column::Type::CheckBox, Align::Center, width};
}

int Report::recordCount() const {
    return int(std::ranges::count(rows, Row::Level::Record, &Row::level));
}

void Report::addHeading(int level, const RowGroup& group) {
    Cell caption = group.kind == RowGroup::Kind::Year ? Cell(group.number, group.caption) : Cell(group.caption);
    // The row has one cell whatever the number of columns, so check `level` before indexing cells
    // by column.
    rows.push_back({{std::move(caption)}, Flag::None, level == 0 ? Row::Level::Group : Row::Level::Subgroup});
}

} // namespace karvon::report
