#pragma once

#include "foundation/common/problem.h"
#include "foundation/vehicle_rules/vehicle_start.h"
#include "trips/trip.h"

namespace karvon {

/// How the checks talk to the user while they run.
struct TripPrompts {
    Confirmation confirmGaps;
    VehicleStartPrompt askVehicleStart;
};

enum class TripCheckDepth {
    Full,
    SkipOtherRecords, ///< The vehicle's other trips and refuellings are not compared; the driver's trips still are.
};

/// The first reason not to save the trip. It may move the vehicle's start within the transaction; when the user
/// declines a question, the problem has no message.
std::optional<Problem> CheckTrip(db::Transaction& tx, const Trip& trip, TripCheckDepth depth,
                                 const TripPrompts& prompts);

} // namespace karvon
