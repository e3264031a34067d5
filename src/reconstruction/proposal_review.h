#pragma once

#include "reconstruction/reconstructor.h"

namespace karvon {

/// Gives each row its warnings anew.
void CollectWarnings(Proposal& proposal, const AnchorChain& chain);

struct ProposalTotals {
    int proposed = 0;
    int existing = 0;
    qint64 businessKm = 0;
    qint64 privateKm = 0;
    int warningCount = 0;
    int fuelWarningCount = 0;

    qint64 totalKm() const { return businessKm + privateKm; }
};

ProposalTotals RecountTotals(const Proposal& proposal);

/// All there is to say about a row, one thing on each line: its warnings, then its note.
QString RemarksOn(const TReconTripPreview& row);

} // namespace karvon
