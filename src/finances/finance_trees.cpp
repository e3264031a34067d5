/*
 * Sorts the rows of a loaded list under the headings of the trees. Groups hold indexes into the
 * list's rows and not copies, so they are valid only as long as that list keeps its rows and their
 * order. Expenses are gathered by the category's name, incomes by its id.
 */
#include "finances/finance_trees.h"

#include "foundation/common/exchange_sort.h"
#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

std::vector<RowGroup> GroupByCategory(const std::vector<TVydaj>& rows) {
    const QString undefined = lng::Other("Undefined");
    QStringList keys;
    for (const TVydaj& row : rows)
        keys << (row.kategorie.trimmed().isEmpty() ? undefined : row.kategorie);

    RowIndexes order = AllRows(rows.size());
    ExchangeSort(order, [&](int left, int right) {
        // When exactly one of the two rows lacks a category, the other goes first, which puts
        // "Undefined" last whatever its translation.
        if ((keys[left] == undefined) != (keys[right] == undefined))
            return keys[right] == undefined;
        const int byName = keys[left] == keys[right] ? 0 : CompareText(keys[left], keys[right]);
        return byName != 0 ? byName < 0 : rows[left].datum > rows[right].datum;
    });

    std::vector<RowGroup> groups;
    for (const int row : order) {
        // Comparing with the last group is enough because the sort has brought equal captions
        // together. The heading takes its id from the first of its rows.
        if (groups.empty() || groups.back().caption != keys[row])
            groups.push_back({RowGroup::Kind::Key, keys[row], rows[row].typId});
        groups.back().rows.push_back(row);
    }
    return groups;
}

} // namespace

std::vector<RowGroup> GroupExpenses(const FinanceList& list, ExpenseGrouping grouping) {
    const auto dateOf = [&](int row) { return list.rows[row].datum; };
    const bool allYears = list.query.period.isAll();
    if (grouping == ExpenseGrouping::YearAndMonth)
        return (allYears ? GroupByYearAndMonth : GroupByMonth)(AllRows(list.rows.size()), dateOf);

    std::vector<RowGroup> categories = GroupByCategory(list.rows);
    // The category keeps its own rows; the year headings below it arrange the same rows once more.
    if (allYears) {
        for (RowGroup& category : categories)
            category.groups = GroupByYear(category.rows, dateOf);
    }
    return categories;
}

std::vector<RowGroup> GroupIncomes(const FinanceList& list) {
    std::map<int, RowIndexes> byCategory;
    for (const int row : AllRows(list.rows.size()))
        byCategory[list.rows[row].typId].push_back(row);

    const bool unrestricted = list.query.period.isAll() && !list.query.isFiltered();
    std::vector<RowGroup> groups;
    for (const LookupItem& category : list.categories) {
        // For a category without income, `operator[]` creates the empty row list that its heading
        // needs. With a filter, search or single period such a category is skipped.
        if (unrestricted || byCategory.contains(category.id))
            groups.push_back({RowGroup::Kind::Key, category.name, category.id, byCategory[category.id]});
    }
    if (byCategory.contains(0))
        groups.push_back({RowGroup::Kind::Key, lng::Other("Undefined"), 0, byCategory[0]});
    return groups;
}

} // namespace karvon
