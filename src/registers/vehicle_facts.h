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

/// The two parts of those years, for a list that reads again only the trips' after a change of trips: the years of
/// the trips, and those of the other records.
std::vector<int> LoadTripYears(db::Transaction& transaction, int vehicleId);
std::vector<int> LoadOtherRecordYears(db::Transaction& transaction, int vehicleId);

/// Both parts in one list with the present year, newest first.
std::vector<int> MergeYears(const std::vector<int>& some, const std::vector<int>& others);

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
