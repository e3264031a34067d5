#pragma once

#include "statistics/tax/dataset.h"

namespace karvon::tax {

/// Writes a sheet for each chosen report that the vehicle has, of which there must be one. Every failure throws.
void WriteWorkbook(const TTaxVehicleDataset& data, const TTaxExportOptions& options, const QString& path);

} // namespace karvon::tax
