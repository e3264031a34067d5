/*
 * Splits a list of record positions into runs of equal year or month, each run becoming a heading
 * that holds its rows. One pass serves both kinds, and the two-level tree comes from splitting
 * each year's rows again by month.
 */
#include "report/row_groups.h"

#include "foundation/lang/texts.h"

#include <numeric>

namespace karvon {
namespace {

// Compares a row with the last group only, so months 1, 1, 2, 1 give three groups, the third again
// for month 1.
std::vector<RowGroup> GroupRuns(RowGroup::Kind kind, const RowIndexes& rows, const std::function<QDate(int)>& dateOf) {
    const bool byYear = kind == RowGroup::Kind::Year;
    std::vector<RowGroup> groups;
    for (const int row : rows) {
        const int number = byYear ? dateOf(row).year() : dateOf(row).month();
        if (groups.empty() || groups.back().number != number) {
            // An invalid QDate has year and month 0, so undated records come under this caption.
            const QString caption = number == 0 ? lng::Other("Undefined").text()
                                    : byYear    ? QString::number(number)
                                                : MonthName(number);
            groups.push_back({kind, caption, number});
        }
        groups.back().rows.push_back(row);
    }
    return groups;
}

} // namespace

RowIndexes AllRows(size_t count) {
    RowIndexes rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

std::vector<RowGroup> GroupByYear(const RowIndexes& rows, const std::function<QDate(int)>& dateOf) {
    return GroupRuns(RowGroup::Kind::Year, rows, dateOf);
}

std::vector<RowGroup> GroupByMonth(const RowIndexes& rows, const std::function<QDate(int)>& dateOf) {
    return GroupRuns(RowGroup::Kind::Month, rows, dateOf);
}

// Months are split inside each year, so the Decembers of two neighbouring years stay apart, where
// GroupByMonth alone would join them.
std::vector<RowGroup> GroupByYearAndMonth(const RowIndexes& rows, const std::function<QDate(int)>& dateOf) {
    std::vector<RowGroup> years = GroupByYear(rows, dateOf);
    for (RowGroup& year : years)
        year.groups = GroupByMonth(year.rows, dateOf);
    return years;
}

} // namespace karvon
