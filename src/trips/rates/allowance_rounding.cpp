#include "trips/rates/allowance_rounding.h"

#include <cmath>

namespace karvon {
namespace {

/// A value that is whole but for a floating-point error does not move up.
double RoundUp(double value) {
    constexpr double tolerance = 1e-9;
    return value > tolerance ? std::ceil(value - tolerance) : 0;
}

} // namespace

double CentsRoundedUp(double amount) {
    return RoundUp(amount * 100);
}

double RoundAllowanceUp(Jurisdiction country, double amount) {
    // Single precision, like the totals already stored, which are compared with recomputed ones.
    return country == Jurisdiction::SK ? static_cast<float>(CentsRoundedUp(amount)) / 100.0f : RoundUp(amount);
}

} // namespace karvon
