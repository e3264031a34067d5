#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace karvon {

/// Positions in a list of records.
using RowIndexes = std::vector<int>;

/// A heading of a tree, on screen and in reports.
struct RowGroup {
    enum class Kind { Year, Month, Key };

    Kind kind = Kind::Key;
    QString caption;
    int number = 0;               ///< The year, the month, or whatever identifies a key for the tree's owner.
    RowIndexes rows;              ///< Every record below the heading, at any depth.
    std::vector<RowGroup> groups; ///< When there are any, they stand between the heading and its records.

    template <typename Row, typename Value>
    double sum(const std::vector<Row>& records, Value value) const {
        double total = 0;
        for (const int row : rows)
            total += std::invoke(value, records[row]);
        return total;
    }
};

/// One line of a list or tree in the order shown: a heading or a record.
struct OutlineEntry {
    int level = 0;
    const RowGroup* group = nullptr;
    int row = -1;
};
using Outline = std::vector<OutlineEntry>;

RowIndexes AllRows(size_t count);

// These keep the order of the rows and start a heading wherever the year or month changes.
std::vector<RowGroup> GroupByYear(const RowIndexes& rows, const std::function<QDate(int)>& dateOf);
std::vector<RowGroup> GroupByMonth(const RowIndexes& rows, const std::function<QDate(int)>& dateOf);
std::vector<RowGroup> GroupByYearAndMonth(const RowIndexes& rows, const std::function<QDate(int)>& dateOf);

} // namespace karvon
