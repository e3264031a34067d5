#pragma once

#include "foundation/vehicle_rules/vehicle_dates.h"
#include "foundation/vehicle_rules/vehicle_history.h"
#include "reconstruction/anchor.h"
#include "reconstruction/trip_preview.h"
#include "refuelling/plausibility.h"

#include <functional>

namespace karvon {

/// All the records of a vehicle that hold an odometer reading, of all years.
struct VehicleRecords {
    VehicleDates dates;
    int purchaseOdometer = 0;
    int vehicleType = 0;
    FuelFacts fuel;

    VehicleHistory history;
    std::vector<TReconTripPreview> trips; ///< By departure and start reading.

    /// Refuellings, then each kind of workshop visit, each by day and reading; then the exchanges.
    std::vector<TReconAnchor> readings;
};

/// What a reader wants of each trip beside its preview, read in the same pass over the trips: further columns, which
/// the row holds from `FirstColumn` on, and what to make of them.
struct TripExtras {
    static constexpr int FirstColumn = 12;
    QString columns;
    std::function<void(const db::Row& row)> read;
};

VehicleRecords LoadVehicleRecords(db::Transaction& transaction, int vehicleId, const TripExtras& extras = {});

} // namespace karvon
