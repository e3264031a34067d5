#pragma once

#include "reconstruction/anchor_chain.h"

namespace karvon {

/// The sorted and checked anchors, and the gaps, of the configuration's vehicle and period. The configuration comes
/// back completed in the result.
AnchorChain LoadAnchors(db::Transaction& transaction, const TReconConfig& asked);

} // namespace karvon
