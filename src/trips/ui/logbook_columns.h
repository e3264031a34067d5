#pragma once

#include "trips/logbook.h"
#include "ui/grid/record_grid.h"

namespace karvon {

/// The same in the list and in the tree.
Columns<TJizda> LogbookColumns();

/// Colours the row of a trip with an anomaly, and marks the cells that it is about.
CellStyle LogbookCellStyle(const TJizda& trip, int column);

} // namespace karvon
