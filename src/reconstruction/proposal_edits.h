#pragma once

#include "reconstruction/reconstructor.h"

// Changes to one proposed trip, named by its position. Each does nothing, and returns false, for an existing trip or
// where it does not apply; a failure leaves the proposal as it was.
namespace karvon {

bool IsProposed(const TLogbookReconstructor& engine, int row);

/// The other trips keep their readings, so its kilometres stay uncovered.
bool DeleteProposal(TLogbookReconstructor& engine, int row);

/// Whether its gap has a free workday that no trip uses yet.
bool CanDissolveTrip(const TLogbookReconstructor& engine, int row);

/// Replaces it with shorter business trips on the free workdays of its gap.
bool DissolveTrip(TLogbookReconstructor& engine, int row);

bool CanMoveTripToWorkday(const TLogbookReconstructor& engine, int row);

/// To the nearest free workday of its gap.
bool MoveTripToWorkday(TLogbookReconstructor& engine, int row);

bool MakeTripPrivate(TLogbookReconstructor& engine, int row);

struct ProposalEdit {
    QString from;
    QString to;
    QString purpose;
    bool business = true;
    int km = 0;
    QDate day; ///< Is kept within the gap.
    bool ignoreWarnings = false;
};

bool ApplyTripEdit(TLogbookReconstructor& engine, int row, const ProposalEdit& edit);

} // namespace karvon
