#pragma once

#include "finances/finance_list.h"

class QWidget;

namespace karvon {

class Selection;

inline constexpr int MaxPickedExpenses = 5;

/// Lets the user choose up to `MaxPickedExpenses` expenses of the selected vehicle. Returns them in the order shown,
/// and none when cancelled. The user may also change expenses there; the selection is told of that at once.
std::vector<TVydaj> PickExpenses(QWidget* parent, db::Connection& db, Selection& selection);

} // namespace karvon
