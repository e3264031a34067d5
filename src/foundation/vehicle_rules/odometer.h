#pragma once

#include "foundation/db/transaction.h"
#include "foundation/vehicle_rules/odometer_exchange.h"

#include <limits>

namespace karvon {

/// Readings have at most this many digits, as their fields allow.
inline constexpr int OdometerDigits = 7;
inline constexpr int MaxOdometerReading = 9'999'999;

/// The odometer exchanges around a day; one on the day itself counts as before it.
struct TOdometerExchangeInfo {
    bool foundBefore = false;
    QDate beforeDate;
    int beforeNew = 0;
    int beforeOld = 0;
    bool foundAfter = false;
    QDate afterDate;
    int afterOld = std::numeric_limits<int>::max();
};

/// A vehicle's odometer exchanges, oldest first.
std::vector<TVymenaTachoVstup> LoadOdometerExchanges(db::Transaction& transaction, int vehicleId);

/// The exchanges must be in the order of `LoadOdometerExchanges`.
TOdometerExchangeInfo FindOdometerExchanges(std::span<const TVymenaTachoVstup> exchanges, QDate date);
TOdometerExchangeInfo FindOdometerExchanges(db::Transaction& transaction, int vehicleId, QDate date);

/// The latest exchange on or before a day.
std::optional<TVymenaTachoVstup> LastOdometerExchangeBefore(db::Transaction& transaction, int vehicleId, QDate date);

/// The reading at which the vehicle was bought; 0 when unknown.
int StartingOdometer(db::Transaction& transaction, int vehicleId);

/// The highest reading among the latest trip, refuelling and service on the vehicle's present instrument, and at
/// least what that instrument started with.
int LastKnownOdometer(db::Transaction& transaction, int vehicleId);

} // namespace karvon
