#pragma once

#include "statistics/breakdown.h"
#include "statistics/fuel_totals.h"
#include "statistics/tyre_usage.h"

namespace karvon::stats {

/// One vehicle's totals over the period.
struct TAutoVypocet : StatTotals {
    bool hasData = false; ///< At least one record counted.
    FuelTotals fuel;
    TankState tank;
};

/// Everything that a vehicle's figures are made from. It is read apart from the counting, so that the vehicles of a
/// fleet can be read side by side and still be counted one after another in their order.
struct VehicleRecords {
    VehicleRecords() = default;
    // Moved only: a copy's tyres would still refer to the original's exchanges.
    VehicleRecords(VehicleRecords&&) = default;
    VehicleRecords& operator=(VehicleRecords&&) = default;
    VehicleRecords(const VehicleRecords&) = delete;
    VehicleRecords& operator=(const VehicleRecords&) = delete;

    std::vector<TVymenaTachoVstup> exchanges;
    /// Nothing for a trailer, which has no fuel figures.
    std::optional<std::vector<TCarEvent>> refuellings;
    TConsumptionCalculator consumption;
    /// Those counted; left out when only compared and the distance comes from the refuellings.
    std::vector<Trip> trips;
    /// Only when broken down, and only with tyre changes. It refers to `exchanges`.
    std::optional<TyreTimeline> tyres;
    std::vector<Expense> expenses;
    std::vector<Income> incomes;
    int repairCount = 0;
};

/// Reads a vehicle's records. With `brokenDown` false the vehicle is only compared with others and its trips may be
/// left unread. Touches nothing but the transaction, so any thread may read with a connection of its own.
VehicleRecords ReadVehicleRecords(db::Transaction& tx, const TAutoZaklad& vehicle, const TStatParams& params,
                                  bool brokenDown, int defaultVatRate);

/// Counts a vehicle's records and adds them to the breakdown. Without a breakdown the vehicle is only compared with
/// others: its costs, consumption and distance are right, but its trips may not have been read.
TAutoVypocet ComputeVehicle(VehicleRecords records, const TAutoZaklad& vehicle, const TStatParams& params,
                            Breakdown* breakdown);

} // namespace karvon::stats
