#pragma once

#include "reconstruction/reconstructor.h"

namespace karvon {

/// Replaces the proposal with a new one that fills every gap; an empty one while the anchors contradict each other.
/// The same input always gives the same trips. A failure leaves the former proposal.
void GenerateTrips(TLogbookReconstructor& engine);

} // namespace karvon
