#pragma once

#include "ui/selection.h"

#include <optional>
#include <vector>

// What the main window shows of the vehicles: the list to choose from, the years to offer and the facts line.
namespace karvon {

namespace db {
class Transaction;
}

/// All vehicles by name, the decommissioned ones too.
std::vector<SelectedVehicle> LoadSelectableVehicles(db::Transaction& transaction);

/// The years in which the vehicle has records, and the present one; newest first.
std::vector<int> LoadRecordYears(db::Transaction& transaction, int vehicleId);

struct VehicleFacts {
    QString plate;
    std::optional<QString> modelYear;
    std::optional<QString> engine;
    std::optional<QString> fuel;
    int tankLitres = 0;
    int odometer = 0;
};

std::optional<VehicleFacts> LoadVehicleFacts(db::Transaction& transaction, int vehicleId);

} // namespace karvon
