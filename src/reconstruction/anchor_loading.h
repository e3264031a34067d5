#pragma once

#include "reconstruction/anchor_chain.h"
#include "reconstruction/vehicle_records.h"

namespace karvon {

/// The sorted and checked anchors, and the gaps, of the configuration's vehicle and period. The configuration comes
/// back completed in the result.
AnchorChain LoadAnchors(db::Transaction& transaction, const TReconConfig& asked);

/// The same from records that are already loaded.
AnchorChain AnchorsFrom(VehicleRecords records, const TReconConfig& asked);

} // namespace karvon
