#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"

namespace karvon {

/// The days that limit a vehicle's records. An invalid date sets no limit.
struct VehicleDates {
    QDate purchased;
    QDate decommissioned; ///< Valid only while the vehicle is marked as decommissioned.
    QDate closedUntil;

    bool isBeforePurchase(QDate day) const { return purchased.isValid() && day < purchased; }
    bool isAfterDecommissioning(QDate day) const { return decommissioned.isValid() && day > decommissioned; }
};

/// A stored vehicle date, or an invalid one for the dates up to 1900-01-01, which stand for "not set".
QDate VehicleDateOrUnset(QDate stored);

/// An unknown vehicle has no limits.
VehicleDates LoadVehicleDates(db::Transaction& transaction, int vehicleId);

/// Refuses a record in the closed period or outside the time of ownership.
std::optional<Problem> CheckVehicleDate(const VehicleDates& dates, QDate date);
std::optional<Problem> CheckVehicleDate(db::Transaction& transaction, int vehicleId, QDate date);

/// For an edited record, which may move neither into such a time nor out of it.
std::optional<Problem> CheckVehicleDateEdit(const VehicleDates& dates, QDate newDate, QDate oldDate);
std::optional<Problem> CheckVehicleDateEdit(db::Transaction& transaction, int vehicleId, QDate newDate, QDate oldDate);

} // namespace karvon
