#pragma once

#include "finances/finance_list.h"
#include "report/report.h"

// What the exports and printouts of expenses and incomes say.
namespace karvon {

/// A list or tree as the user sees it.
struct ShownFinances {
    const FinanceList& list;
    Outline outline; ///< Over the rows of `list`.
    QString vehicleName;
};

report::Report ExpenseReport(const ShownFinances& shown, report::Format format);

/// `filtered` tells that the criteria came from the filter dialog.
report::Report IncomeReport(const ShownFinances& shown, bool filtered, report::Format format);

} // namespace karvon
