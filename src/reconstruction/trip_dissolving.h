#pragma once

#include "reconstruction/legs.h"
#include "reconstruction/reconstructor.h"

namespace karvon {

/// Shorter business trips that add up to a proposed one and end where it ends. Its gap must have a free workday.
std::vector<TPendingLeg> LegsInPlaceOf(TLogbookReconstructor& engine, int row);

} // namespace karvon
