/*
 * Counts due items by loading the lists of `DeadlineModes` and looking at the state of their rows,
 * so the figures follow whatever the lists show. `FindDueVehicles` repeats this for each vehicle
 * still in service and keeps those with at least one such row.
 */
#include "maintenance/due_counts.h"

#include "maintenance/maintenance_list.h"
#include "registers/lookups.h"

namespace karvon {

QString TMaintenanceDueCounts::text() const {
    QStringList parts;
    for (const auto& [mode, count] : byList)
        parts << FormatText("%s (%d)", DescriptionOf(mode).buttonText, count);
    return parts.join(", ");
}

TMaintenanceDueCounts CountDueMaintenance(db::Transaction& tx, int vehicleId) {
    TMaintenanceDueCounts counts;
    for (const MaintenanceMode mode : DeadlineModes) {
        for (const TUdrzbaZaznam& row : LoadMaintenanceList(tx, {mode, vehicleId}).rows) {
            // The first due row creates the entry. A list with nothing due thus stays out of the
            // map, which is what lets `anyDue` test for emptiness alone.
            if (row.state != DueState::NotDue)
                ++counts.byList[mode];
        }
    }
    return counts;
}

std::vector<TDotceneVozidlo> FindDueVehicles(db::Transaction& tx) {
    std::vector<TDotceneVozidlo> found;
    for (const VehicleSummary& vehicle : LoadVehicleSummaries(tx)) {
        if (vehicle.decommissioned)
            continue;
        const QString plate = vehicle.plate.isEmpty() ? QString() : " [" + vehicle.plate + ']';
        if (const TMaintenanceDueCounts counts = CountDueMaintenance(tx, vehicle.id); counts.anyDue())
            found.push_back({vehicle.id, vehicle.name + plate, counts.text()});
    }
    return found;
}

} // namespace karvon
