/*
 * Ties the column preferences of the expense and income lists to the names they are stored under.
 * Three constants give a section name alone, while the arrays and the flag pair a section with a
 * key. All are `inline constexpr`, so each source file that includes them shares one object.
 */
#pragma once

#include "foundation/common/settings/setting.h"

namespace karvon::settings {

inline constexpr char ExpenseColumnsSection[] = "SloupceVydaje";
inline constexpr char ExpenseTreeColumnsSection[] = "SloupceVydajeStrom";
inline constexpr char IncomeTreeColumnsSection[] = "SloupcePrijmyStrom";

// The widths of two lists' columns, in their order. A column without a stored width keeps its declared one.
inline constexpr Setting<int> ExpensePickerWidths[] = {{"Vydaje", "SirkaSloupceDatum"},
                                                       {"Vydaje", "SirkaSloupcePopis"},
                                                       {"Vydaje", "SirkaSloupceCastka"},
                                                       {"Vydaje", "SirkaSloupceCastkaBezDph"},
                                                       {"Vydaje", "SirkaSloupceKategorie"}};
// Position carries the meaning: the category is index 3 here but index 4 in `ExpensePickerWidths`,
// which has one more amount column before it.
inline constexpr Setting<int> IncomeListWidths[] = {{"Prijmy", "SirkaSloupceDatum"},
                                                    {"Prijmy", "SirkaSloupcePopis"},
                                                    {"Prijmy", "SirkaSloupceCastka"},
                                                    {"Prijmy", "SirkaSloupceKategorie"}};

inline constexpr Setting<bool> PickerShowsCategory{"sloupce", "ZobrazitKategorii", false};

} // namespace karvon::settings
