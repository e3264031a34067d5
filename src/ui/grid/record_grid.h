#pragma once

#include "foundation/common/formats.h"
#include "ui/grid/grid_view.h"

#include <map>

namespace karvon {

/// A value as a cell shows it when its column names no other form: counts grouped, amounts with two decimals.
template <typename T>
QString DefaultCellText(const T& value) {
    if constexpr (std::is_arithmetic_v<T>)
        return FormatNumber(value, std::is_integral_v<T> ? 0 : 2);
    else if constexpr (std::is_same_v<T, QDate>)
        return FormatDate(value);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return FormatDateTime(value);
    else if constexpr (requires { value.has_value(); })
        return value ? DefaultCellText(*value) : QString();
    else
        return value;
}

/// An enum that names the columns of a table that something singles out.
template <typename T>
concept ColumnMark = std::is_enum_v<T>;

/// A column shows and sorts one value of a record: a member, or a function of the record. Numbers align right.
template <typename Row>
struct Column {
    template <std::invocable<const Row&> Value>
    Column(const QString& title, int width, Value value)
        : Column(title, width, value, [value](const Row& row) { return DefaultCellText(std::invoke(value, row)); }) {}

    /// `format` makes the cell's text from the value, or from the whole record.
    template <std::invocable<const Row&> Value, typename Format>
    Column(const QString& title, int width, Value value, Format format)
        : header{title, width}, key([value](const Row& row) { return SortKeyOf(std::invoke(value, row)); }) {
        using T = std::remove_cvref_t<std::invoke_result_t<Value, const Row&>>;
        if constexpr (std::is_invocable_v<Format, const Row&>)
            text = format;
        else
            text = [value, format](const Row& row) { return format(std::invoke(value, row)); };
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::optional<int>> ||
                      std::is_same_v<T, std::optional<double>>)
            header.alignment = Qt::AlignRight;
    }

    Column aligned(Qt::Alignment alignment) && {
        header.alignment = alignment;
        return std::move(*this);
    }

    Column visibleIf(bool visible) && {
        header.forcedVisibility = visible;
        return std::move(*this);
    }

    Column stretching() && {
        header.stretches = true;
        return std::move(*this);
    }

    /// Names the column, so that a style or a header finds it wherever the table puts it.
    template <ColumnMark Mark>
    Column marked(Mark value) && {
        mark = static_cast<int>(value);
        return std::move(*this);
    }

    template <ColumnMark Mark>
    bool is(Mark value) const {
        return mark == static_cast<int>(value);
    }

    /// What the column shows on a heading. Without it, the first column has the caption and the second the count.
    using Heading = std::function<HeadingCell(const RowGroup&, const std::vector<Row>&)>;
    Column onHeadings(Heading cell) && {
        heading = std::move(cell);
        return std::move(*this);
    }

    ColumnHeader header;
    std::function<SortKey(const Row&)> key;
    std::function<QString(const Row&)> text;
    Heading heading;
    std::optional<int> mark;
};

template <typename Row>
using Columns = std::vector<Column<Row>>;

/// How the records of a grid change, for `RecordGrid::updateRows`.
template <typename Row>
struct RowsChange {
    std::vector<int> positions; ///< For each record of `rows()`, its position afterwards; -1 for one that goes.
    std::vector<std::pair<int, Row>> rows; ///< New and changed records by their positions afterwards, ascending.
};

/// The ids of records, in their order.
template <typename Row>
std::vector<int> IdsOf(const std::vector<Row>& rows) {
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows)
        ids.push_back(row.id);
    return ids;
}

/// A list or tree of typed records. Pointers to records last until the rows are set again, which may happen while
/// any dialog or message is open: copy what you need first.
template <typename Row>
class RecordGrid : public GridView {
public:
    RecordGrid() = default;
    explicit RecordGrid(Columns<Row> columns) { setColumns(std::move(columns)); }

    /// Call it again after a change of language or settings; the user's layout stays.
    void setColumns(Columns<Row> columns) {
        columns_ = std::move(columns);
        std::vector<ColumnHeader> headers;
        for (const Column<Row>& column : columns_)
            headers.push_back(column.header);
        setHeaders(std::move(headers));
    }

    void setCellStyle(std::function<CellStyle(const Row&, int column)> style) { style_ = std::move(style); }

    /// A style that tells the columns apart by their declaration (see `Column::marked`) rather than their position.
    template <std::invocable<const Row&, const Column<Row>&> Style>
    void setCellStyle(Style style) {
        style_ = [this, style = std::move(style)](const Row& row, int column) { return style(row, columns_[column]); };
    }

    /// The position of the column declared with this mark; -1 when none is.
    template <ColumnMark Mark>
    int columnMarked(Mark value) const {
        const auto found = std::ranges::find(columns_, std::optional(static_cast<int>(value)), &Column<Row>::mark);
        return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
    }

    void setRowHint(std::function<QString(const Row&)> hint) { hint_ = std::move(hint); }

    /// A list, or with groups a tree, whose headings start collapsed.
    void setRows(std::vector<Row> rows, std::vector<RowGroup> groups = {}) {
        const bool flat = groups.empty();
        const auto replace = [&] {
            rows_ = std::move(rows);
            order_.clear();
            givenOf_.clear();
            return AllRows(flat ? rows_.size() : 0);
        };
        resetRows(replace, std::move(groups));
    }

    /// Takes up a change of some records, keeping the sort, the current and selected records and the expanded headings.
    /// Positions are those in the order given, also in the groups. The records left alone keep their order, and stay
    /// below headings of the same kind, number and caption; the records of each heading are in the order given.
    /// Records keep their places in `rows()`: new ones take those of records that go, or come at the end.
    void updateRows(RowsChange<Row> change, std::vector<RowGroup> groups = {}) {
        const int before = static_cast<int>(rows_.size());
        int count = 0;
        for (const int position : change.positions)
            count = std::max(count, position + 1);
        if (!change.rows.empty())
            count = std::max(count, change.rows.back().first + 1);

        // Each position afterwards is filled once: by a record left alone, in the order they had, or by a given one.
        std::vector<int> order(count, -1);
        bool sound = std::ssize(change.positions) == before;
        for (const auto& [position, row] : change.rows) {
            sound = sound && position >= 0 && order[position] == -1;
            if (sound)
                order[position] = -2;
        }
        std::vector<int> goneSlots;
        std::vector<std::pair<int, int>> touchedSlots; // Given records that were there: position, place.
        for (int old = 0, last = -1; sound && old < before; ++old) {
            const int position = change.positions[old];
            if (position < 0) {
                goneSlots.push_back(slotOf(old));
            } else if (order[position] == -2) {
                touchedSlots.emplace_back(position, slotOf(old));
            } else {
                sound = order[position] == -1 && position > last;
                order[position] = slotOf(old);
                last = position;
            }
        }
        for (const auto& [position, slot] : touchedSlots) {
            sound = sound && order[position] == -2;
            order[position] = slot;
        }
        sound = sound && std::ranges::count(order, -1) == 0;
        if (!sound)
            return setRows(rowsAfter(change), std::move(groups));

        // New records take the places of those that go, then come at the end; the last ones fill the places left.
        std::ranges::sort(goneSlots);
        RecordsChange records{.gone = goneSlots, .count = count};
        std::size_t hole = 0;
        int end = before;
        for (const auto& [position, row] : change.rows) {
            if (order[position] == -2)
                order[position] = hole < goneSlots.size() ? goneSlots[hole++] : end++;
        }
        std::vector<int> tail;
        for (int slot = count; slot < before; ++slot) {
            if (!std::ranges::binary_search(goneSlots, slot))
                tail.push_back(slot);
        }
        for (; hole < goneSlots.size() && goneSlots[hole] < count; ++hole)
            records.renumbered.emplace_back(tail[records.renumbered.size()], goneSlots[hole]);
        if (!records.renumbered.empty()) {
            const std::map<int, int> moved(records.renumbered.begin(), records.renumbered.end());
            for (int& slot : order) {
                if (slot >= count)
                    slot = moved.at(slot);
            }
        }
        records.touched.reserve(change.rows.size());
        for (const auto& [position, row] : change.rows)
            records.touched.push_back(order[position]);
        for (RowGroup& group : groups)
            toPlaces(group, order);

        const bool flat = groups.empty();
        const auto replace = [&] {
            for (const auto& [from, to] : records.renumbered)
                rows_[to] = std::move(rows_[from]);
            rows_.resize(count);
            for (auto& [position, row] : change.rows)
                rows_[order[position]] = std::move(row);
            givenOf_.assign(count, 0);
            for (int position = 0; position < count; ++position)
                givenOf_[order[position]] = position;
            order_ = std::move(order);
            // Should the grid reset instead, a list shows its records in the order given.
            return flat ? order_ : RowIndexes();
        };
        GridView::updateRows(records, replace, std::move(groups));
    }

    /// The record at this position in the order given.
    const Row& givenAt(int position) const { return rows_[slotOf(position)]; }

    /// Changes one record in place; nothing is sorted or regrouped.
    void replaceRow(int position, Row row) {
        rows_[position] = std::move(row);
        gridModel().recordChanged(position);
    }

    /// Every record: in the order given until `updateRows` changes some (see `givenAt`). The positions that
    /// `outline`, `currentRow` and `selectedRows` give are places in it.
    const std::vector<Row>& rows() const { return rows_; }

    /// In the order shown.
    std::vector<Row> shownRows() const {
        std::vector<Row> shown;
        for (const OutlineEntry& entry : outline()) {
            if (!entry.group)
                shown.push_back(rows_[entry.row]);
        }
        return shown;
    }

    /// The focused record; null on a heading or while nothing is selected.
    const Row* current() const { return currentRow() < 0 ? nullptr : &rows_[currentRow()]; }

    std::vector<Row> selected() const {
        std::vector<Row> chosen;
        for (const int row : selectedRows())
            chosen.push_back(rows_[row]);
        return chosen;
    }

    /// Focuses the first record whose member has this value, and scrolls to it.
    template <typename Member, typename Value>
    bool select(Member member, const Value& value) {
        const auto found = std::ranges::find(rows_, value, member);
        if (found != rows_.end())
            selectRow(static_cast<int>(found - rows_.begin()));
        return found != rows_.end();
    }

    // Positions in `rows`.
    using GridView::currentRow;
    using GridView::selectedRows;
    using GridView::selectRow;
    using GridView::someSelectedRows;

private:
    int slotOf(int position) const { return order_.empty() ? position : order_[position]; }
    int recordOrder(int row) const override { return givenOf_.empty() ? row : givenOf_[row]; }

    /// The records afterwards in the order given, for a change that `updateRows` cannot take up.
    std::vector<Row> rowsAfter(RowsChange<Row>& change) const {
        std::vector<Row> after;
        for (int old = 0; old < std::ssize(change.positions) && old < std::ssize(rows_); ++old) {
            if (const int position = change.positions[old]; position >= 0) {
                after.resize(std::max<std::size_t>(after.size(), position + 1));
                after[position] = givenAt(old);
            }
        }
        for (auto& [position, row] : change.rows) {
            after.resize(std::max<std::size_t>(after.size(), position + 1));
            after[position] = std::move(row);
        }
        return after;
    }

    static void toPlaces(RowGroup& group, const std::vector<int>& order) {
        for (int& row : group.rows)
            row = order[row];
        for (RowGroup& inner : group.groups)
            toPlaces(inner, order);
    }

    QString cellText(int row, int column) const override { return columns_[column].text(rows_[row]); }
    SortKey cellKey(int row, int column) const override { return columns_[column].key(rows_[row]); }
    CellStyle cellStyle(int row, int column) const override {
        return style_ ? style_(rows_[row], column) : CellStyle();
    }
    QString rowHint(int row) const override { return hint_ ? hint_(rows_[row]) : QString(); }

    std::optional<HeadingCell> headingCell(const RowGroup& group, int column) const override {
        const auto& heading = columns_[column].heading;
        return heading ? std::optional(heading(group, rows_)) : std::nullopt;
    }

    Columns<Row> columns_;
    std::vector<Row> rows_;
    std::vector<int> order_;   ///< Places in `rows_` in the order given, once an update has changed some records.
    std::vector<int> givenOf_; ///< The other way round.
    std::function<CellStyle(const Row&, int)> style_;
    std::function<QString(const Row&)> hint_;
};

} // namespace karvon
