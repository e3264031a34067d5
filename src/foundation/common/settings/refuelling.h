#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon::settings {

inline constexpr Setting<double> LastExchangeRate{"tankovani", "naposledy-kurz", 0};
inline constexpr Setting<QString> LastCurrency{"tankovani", "naposledy-mena"};

inline constexpr Setting<int> RefuellingSortColumn{"SloupceTankovaniRazeni", "SloupecRazeni", 0};
/// 0 ascending, 1 descending; any other value leaves the list unsorted.
inline constexpr Setting<int> RefuellingSortOrder{"SloupceTankovaniRazeni", "ZpusobRazeni", 0};

inline constexpr char RefuellingColumnsSection[] = "SloupceTankovani";

/// Each remembered note is both a key and its value, in the order of first use.
inline constexpr char RefuellingNotesSection[] = "PosledniTextyTankovani";
/// Past this the oldest notes are forgotten, so that years of saves neither grow the settings file nor the menus
/// that list the notes without end.
inline constexpr int RememberedNotesLimit = 100;

} // namespace karvon::settings
