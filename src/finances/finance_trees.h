#pragma once

#include "finances/finance_list.h"
#include "report/row_groups.h"

// The headings of the trees. A category's heading carries the category's id as its number.
namespace karvon {

/// In the order in which the page offers them.
enum class ExpenseGrouping { YearAndMonth, Category };

/// Year headings appear only while all years are shown.
std::vector<RowGroup> GroupExpenses(const FinanceList& list, ExpenseGrouping grouping);

/// By category, the incomes without one last. An unrestricted list also names the categories that have no income.
std::vector<RowGroup> GroupIncomes(const FinanceList& list);

} // namespace karvon
