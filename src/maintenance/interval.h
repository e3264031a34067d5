#pragma once

#include "foundation/common/problem.h"
#include "maintenance/deadline.h"

namespace karvon {

inline constexpr int MaxIntervalDescription = 500;

/// A job that falls due at an odometer reading, on a day, or at whichever comes first.
struct MaintenanceInterval {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    int reading = 0;
    QDate date = {};
    Watch watch = Watch::Odometer;
    int repeatFlag = 0; ///< As stored; templates carry values other than 0 and 1 along.
    int repeatKm = 0;
    int repeatMonths = 0;
    QString description = {};

    bool repeats() const { return repeatFlag == 1; }
    bool repeatsByOdometer() const { return repeats() && repeatKm > 0 && WatchesOdometer(watch); }
    bool repeatsByDate() const { return repeats() && repeatMonths > 0 && WatchesDate(watch); }
};

std::optional<MaintenanceInterval> LoadInterval(db::Transaction& tx, int id);

/// All of a vehicle, by due reading.
std::vector<MaintenanceInterval> LoadIntervals(db::Transaction& tx, int vehicleId);

/// A repeating interval needs a step for all that it watches; any other must not lie in the past.
std::optional<Problem> CheckInterval(const MaintenanceInterval& interval, int odometer);

/// A repeating interval moved on by whole steps until it no longer lies in the past.
MaintenanceInterval CaughtUp(MaintenanceInterval interval, int odometer);

/// Returns the id.
int SaveInterval(db::Transaction& tx, const MaintenanceInterval& interval);

} // namespace karvon
