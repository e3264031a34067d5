#pragma once

#include "statistics/tax/dataset.h"

// The four reports of the pack, as pages for the browser to print.
namespace karvon::tax {

QString BuildLogbookHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options);
QString BuildFuelHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options);
QString BuildTravelHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options);
QString BuildExpensesHtml(const TTaxVehicleDataset& data, const TTaxExportOptions& options);

} // namespace karvon::tax
