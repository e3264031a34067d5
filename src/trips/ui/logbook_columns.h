#pragma once

#include "trips/logbook.h"
#include "ui/grid/record_grid.h"

namespace karvon {

enum class LogbookShape { List, Tree };

/// The same for both shapes, except that the first column of a tree has room for the indents.
Columns<TJizda> LogbookColumns(LogbookShape shape);

/// Colours the row of a trip with an anomaly, and marks the cells that it is about.
CellStyle LogbookCellStyle(const TJizda& trip, const Column<TJizda>& column);

} // namespace karvon
