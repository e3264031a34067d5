#pragma once

#include "foundation/common/vat.h"

// The meals provided free on a trip, packed into the number of `jizdy.bezplatna_jidla`: either a plain count, or a
// count for each kind of meal.
namespace karvon {

inline constexpr int MaxMealsOfOneKind = 15;

struct ProvidedMeals {
    bool typed = false; ///< The kinds are known; otherwise only the total is.
    int breakfasts = 0;
    int lunches = 0;
    int dinners = 0;
    int total = 0;

    bool operator==(const ProvidedMeals&) const = default;
};

/// 0 when there is no meal at all.
int PackProvidedMeals(int breakfasts, int lunches, int dinners);
ProvidedMeals UnpackProvidedMeals(int packed);
int ProvidedMealsTotal(int packed);

/// "3" for a plain count, "S:2 O:0 V:1" for kinds.
QString FormatProvidedMeals(int packed, Jurisdiction country = CurrentJurisdiction());

} // namespace karvon
