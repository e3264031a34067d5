#include "trips/rates/allowance_rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvon {
namespace {

/// The fuel compensation takes its hundreds of kilometres in single precision, so a sum that holds it may be off
/// by about one part in 2^24 of its size; whole cents that far off are still whole.
constexpr double SinglePrecisionError = std::numeric_limits<float>::epsilon();

/// What is left of double arithmetic on amounts that were whole.
constexpr double DoublePrecisionError = 64 * std::numeric_limits<double>::epsilon();

/// Rounds up, but leaves a value alone that is whole within the given relative error of its size.
double RoundUp(double value, double relativeError) {
    const double tolerance = std::max(1e-9, std::abs(value) * relativeError);
    return value > tolerance ? std::ceil(value - tolerance) : 0;
}

} // namespace

double CentsRoundedUp(double amount) {
    return RoundUp(amount * 100, DoublePrecisionError);
}

double RoundAllowanceUp(Jurisdiction country, double amount) {
    // Single precision, like the totals already stored, which are compared with recomputed ones.
    return country == Jurisdiction::SK ? static_cast<float>(RoundUp(amount * 100, SinglePrecisionError)) / 100.0f
                                       : RoundUp(amount, DoublePrecisionError);
}

} // namespace karvon
