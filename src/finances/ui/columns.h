#pragma once

#include "finances/record_seed.h"
#include "ui/grid/record_grid.h"

// How the grids of expenses and incomes look.
namespace karvon {

using FinanceGrid = RecordGrid<TVydaj>;

Columns<TVydaj> ExpensePageColumns(bool tree);
CellStyle ExpensePageStyle(const TVydaj& row, const Column<TVydaj>& column);

Columns<TVydaj> ExpensePickerColumns();
CellStyle ExpensePickerStyle(const TVydaj& row, const Column<TVydaj>& column);

Columns<TPrijem> IncomeListColumns();

Columns<TPrijem> IncomeTreeColumns();
CellStyle IncomeTreeStyle(const TPrijem& row, const Column<TPrijem>& column);

/// The id of the focused record, else of the first selected one; 0 on a heading or while nothing is selected.
int FocusedId(const FinanceGrid& grid);

/// A new record copies the one record that is selected, or takes the category of the focused heading.
RecordSeed SeedOf(const FinanceGrid& grid);

/// Adds "Expand all" and "Collapse all" to a tree's pop-up menu.
void AddTreeCommands(QMenu& menu, FinanceGrid& tree);

} // namespace karvon
