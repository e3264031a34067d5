#pragma once

#include "maintenance/maintenance_list.h"
#include "ui/grid/record_grid.h"

// How the maintenance lists look.
namespace karvon {

Columns<TUdrzbaZaznam> MaintenanceColumns(MaintenanceMode mode);

/// The colours of the due states.
CellStyle MaintenanceCellStyle(const TUdrzbaZaznam& row, int column);

} // namespace karvon
