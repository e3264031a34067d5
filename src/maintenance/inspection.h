#pragma once

#include "foundation/common/problem.h"
#include "maintenance/deadline.h"

namespace karvon {

inline constexpr int MaxInspectionDescription = 200;

/// An inspection that falls due on a day.
struct VehicleInspection {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDate date = {};
    int repeatMonths = 12; ///< 0 for a one-off.
    QString description = {};
    bool inStatistics = false;

    bool repeats() const { return repeatMonths > 0; }
};

std::optional<VehicleInspection> LoadInspection(db::Transaction& tx, int id);

/// A one-off inspection must not lie in the past.
std::optional<Problem> CheckInspection(const VehicleInspection& inspection);

/// A repeating inspection moved on by whole steps until it no longer lies in the past.
VehicleInspection CaughtUp(VehicleInspection inspection);

/// Returns the id.
int SaveInspection(db::Transaction& tx, const VehicleInspection& inspection);

} // namespace karvon
