#pragma once

#include "foundation/db/transaction.h"
#include "statistics/result.h"

namespace karvon::stats {

/// Those of the given vehicles, soonest first, with what is left until each.
std::vector<TStatProhlidkaItem> LoadWatchedInspections(db::Transaction& tx, const std::vector<TAutoZaklad>& vehicles,
                                                       const TStatParams& params);

} // namespace karvon::stats
