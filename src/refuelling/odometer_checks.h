#pragma once

#include "foundation/common/problem.h"
#include "foundation/vehicle_rules/vehicle_history.h"

namespace karvon {

/// The one of a vehicle's successive odometers that a reading was taken from. Only its readings can be compared.
struct Meter {
    Meter(std::span<const TVymenaTachoVstup> exchanges, DatedReading taken);

    bool showed(DatedReading other) const;
    int firstReading() const { return fitted ? fitted->tachoNove : 0; }
    int lastReading() const { return removed ? removed->tachoStare : std::numeric_limits<int>::max(); }

    std::optional<TVymenaTachoVstup> fitted;
    std::optional<TVymenaTachoVstup> removed;
};

/// The reading must lie between the trips of earlier and of later days; those of its own day set no bound.
std::optional<Problem> CheckAgainstLogbook(db::Transaction& tx, int vehicleId, const Meter& meter,
                                           DatedReading entered);

/// Readings and dates must rise together across the refuellings.
std::optional<Problem> CheckAgainstRefuellings(std::span<const TCarEvent> others, const Meter& meter,
                                               DatedReading entered);

} // namespace karvon
