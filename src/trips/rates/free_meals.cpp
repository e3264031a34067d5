/*
 * Packs the counts of free meals by kind into one integer and reads them back, telling them from a
 * plain total by a flag bit.
 */
#include "trips/rates/free_meals.h"

#include "foundation/common/text_format.h"

#include <algorithm>

namespace karvon {
namespace {

constexpr int TypedFlag = 0x4000;
constexpr int BreakfastShift = 0;
constexpr int LunchShift = 4;
constexpr int DinnerShift = 8;

} // namespace

int PackProvidedMeals(int breakfasts, int lunches, int dinners) {
    // Clamping keeps each count within its four bits, so it cannot spill into the next kind. Two
    // breakfasts and one dinner give 2 + 256 + 16384 = 16642.
    const auto field = [](int count, int shift) { return std::clamp(count, 0, MaxMealsOfOneKind) << shift; };
    const int counts = field(breakfasts, BreakfastShift) | field(lunches, LunchShift) | field(dinners, DinnerShift);
    return counts == 0 ? 0 : counts | TypedFlag;
}

ProvidedMeals UnpackProvidedMeals(int packed) {
    if (packed < 1)
        return {};
    if (!(packed & TypedFlag))
        return {.total = packed};
    // The largest count, 15, has all four bits set, so it serves as the mask as well.
    const auto count = [packed](int shift) { return (packed >> shift) & MaxMealsOfOneKind; };
    ProvidedMeals meals{true, count(BreakfastShift), count(LunchShift), count(DinnerShift)};
    meals.total = meals.breakfasts + meals.lunches + meals.dinners;
    return meals;
}

int ProvidedMealsTotal(int packed) {
    return UnpackProvidedMeals(packed).total;
}

QString FormatProvidedMeals(int packed, Jurisdiction country) {
    const ProvidedMeals meals = UnpackProvidedMeals(packed);
    // A plain total has no kinds to list, so just its number is printed.
    if (!meals.typed || meals.total == 0)
        return QString::number(meals.total);
    const QString breakfastLetter = country == Jurisdiction::SK ? "R" : "S";
    return FormatText("%s:%d O:%d V:%d", breakfastLetter, meals.breakfasts, meals.lunches, meals.dinners);
}

} // namespace karvon
