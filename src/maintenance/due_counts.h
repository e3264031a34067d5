#pragma once

#include "foundation/db/transaction.h"
#include "maintenance/list_description.h"

#include <map>

// How much is due, for the badges and the deadline checks.
namespace karvon {

struct TMaintenanceDueCounts {
    /// Only the lists that have something due, in the order of the page.
    std::map<MaintenanceMode, int> byList;

    bool anyDue() const { return !byList.empty(); }

    /// "Maintenance (2), Inspections (1)".
    QString text() const;
};

/// Counts exactly the rows that the lists mark as overdue or nearly due.
TMaintenanceDueCounts CountDueMaintenance(db::Transaction& tx, int vehicleId);

/// A vehicle with something due.
struct TDotceneVozidlo {
    int id = 0;
    QString name;
    QString detail;
};

/// Among the vehicles in service, by name.
std::vector<TDotceneVozidlo> FindDueVehicles(db::Transaction& tx);

} // namespace karvon
