#pragma once

#include "maintenance/maintenance_list.h"
#include "report/format.h"
#include "report/report.h"

namespace karvon {

/// The export or printout of a list, with its rows in the order given.
report::Report MaintenanceReport(const MaintenanceQuery& query, const std::vector<TUdrzbaZaznam>& rows,
                                 const QString& vehicleName, report::Format format);

} // namespace karvon
