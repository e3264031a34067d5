#pragma once

#include "reconstruction/reconstructor.h"

namespace karvon {

/// Gives each row its warnings anew.
void CollectWarnings(Proposal& proposal, const AnchorChain& chain);

struct ProposalTotals {
    int Proposed = 0;
    int Existing = 0;
    qint64 BusinessKm = 0;
    qint64 PrivateKm = 0;
    int WarningCount = 0;
    int FuelWarningCount = 0;

    qint64 TotalKm() const { return BusinessKm + PrivateKm; }
};

ProposalTotals RecountTotals(const Proposal& proposal);

/// All there is to say about a row, one thing on each line: its warnings, then its note.
QString RemarksOn(const TReconTripPreview& row);

} // namespace karvon
