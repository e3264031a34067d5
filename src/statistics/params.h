#pragma once

#include "foundation/common/period.h"

#include <optional>

namespace karvon {

// Each in the order in which the statistics window offers it.
enum class StatPeriod { ThisMonth, LastMonth, ThisYear, LastYear, Last12Months, All, Custom };
enum class StatScope { Vehicle, Fleet };
enum class StatTripKind { All, Business, Private };

/// The days of a period choice as seen from today; nothing for "all". A custom period starts as the year so far.
std::optional<DateRange> StatPeriodRange(StatPeriod kind);

/// What one computation of the statistics covers.
struct TStatParams {
    StatPeriod periodKind = StatPeriod::ThisYear;
    std::optional<DateRange> range; ///< Without it every record counts.
    StatScope scope = StatScope::Vehicle;
    int vehicleId = 0; ///< For the fleet, the vehicle whose due inspections stand out.
    int fuelId = 0;    ///< 0 for every fuel.
    StatTripKind tripKind = StatTripKind::All;
    bool withoutVat = false;
    bool includeDecommissioned = false;
    /// Whether the other vehicles of the fleet are gone through for their comparison; a fleet brings it anyway.
    bool compareVehicles = true;
    int inspectionWarnDays = 30;
    int inspectionWarnKm = 1000;

    /// An undated record lies only in the period "all".
    bool inPeriod(QDate date) const { return !range || range->contains(date); }

    /// `custom` counts for the custom period only; an end before its start leaves the single first day.
    void choosePeriod(StatPeriod kind, DateRange custom = {});

    /// Takes the horizon of due inspections from the settings.
    void useConfiguredWarnings();

    bool operator==(const TStatParams&) const = default;
};

} // namespace karvon
