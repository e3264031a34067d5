#pragma once

#include "finances/finance_list.h"

// How lists, status texts and reports word their captions, criteria and totals.
namespace karvon {

/// "Expenses for Octavia"
QString FinanceTitle(FinanceKind kind, const QString& vehicleName);

// Column captions with the currency.
QString AmountCaption();
QString NetAmountCaption();

/// The label of a list's category criterion.
QString CategoryCaption(FinanceKind kind);

/// The criteria in force on the expenses page; empty when there are none.
QString BuildFilterDescription(const FinanceQuery& query);

/// The dates, text and amount of the incomes window's filter.
QString IncomeFilterDescription(const TVydajeFiltrParams& filter);

/// The sum of a list, for a VAT payer's expenses also without VAT.
QString TotalText(const FinanceList& list);

/// The blocks of the expenses page's status summary.
QStringList ExpenseSummaryTexts(const FinanceSummary& summary);

/// "12 items", or "3 / 12 items" when filtered.
QString RowCountText(const FinanceList& list);

} // namespace karvon
