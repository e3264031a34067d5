#pragma once

#include "foundation/common/period.h"

#include <QString>

namespace karvon::bench {

/// The yardstick is a Czech firm's 50 vehicles over ten years. The first has 20,000 trips, 2,000 refuellings and 2,000
/// expenses, each other a fifth of that.
inline constexpr int FleetSize = 50;
inline constexpr int FirstVehicle = 1;
inline const DateRange FleetYears{{2017, 1, 1}, {2026, 12, 18}};

/// Writes the same database every time. The scale multiplies the rows, and shortens the trips to make room for them.
void WriteFleet(const QString& path, int scale);

/// The path of a finished fleet database, which is written on first use and kept beside the program.
QString CachedFleet(int scale);

} // namespace karvon::bench
