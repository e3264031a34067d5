/*
 * Holds a switch that is on until a stored value says otherwise, and the section names of two
 * separate column layouts.
 */
#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon::settings {

inline constexpr Setting<bool> AnomalyCheck{"Jizdy", "KontrolaAnomalii", true};

inline constexpr char TripListColumnsSection[] = "SloupceJizdy";
inline constexpr char TripTreeColumnsSection[] = "SloupceJizdyStrom";

} // namespace karvon::settings
