#pragma once

#include "foundation/common/vat.h"

namespace karvon {

/// The number of whole cents that cover the amount; 0 for an amount that is not above 0.
double CentsRoundedUp(double amount);

/// The last rounding of a total, always upwards: to cents in Slovakia, to whole crowns in Czechia.
double RoundAllowanceUp(Jurisdiction country, double amount);

} // namespace karvon
