/*
 * Changes one proposed row and brings its neighbours in line with it. IsProposed guards the index
 * before GapOf or a row is read. Dissolving, moving, making private and edits that may alter times
 * go through Replace, which swaps the rows, schedules the gap again and passes the result to
 * Adopt. Deleting a row and small edits write to engine.proposals directly. Both ways end in
 * CollectWarnings, because a row's warnings also depend on the destination of the row before it.
 */
#include "reconstruction/proposal_edits.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "reconstruction/gap_schedule.h"
#include "reconstruction/legs.h"
#include "reconstruction/proposal_review.h"
#include "reconstruction/texts.h"
#include "reconstruction/trip_dissolving.h"

namespace karvon {
namespace {

// Expects a row that IsProposed has accepted, as the row itself is not checked here; a gap index
// outside the chain throws from at().
const TReconGapSegment& GapOf(const TLogbookReconstructor& engine, int row) {
    return engine.chain.gaps.at(engine.proposals[row].gapIndex);
}

void Adopt(TLogbookReconstructor& engine, Proposal proposal) {
    CollectWarnings(proposal, engine.chain);
    engine.proposals = std::move(proposal);
}

/// Puts other trips in the place of a row and schedules its gap again.
void Replace(TLogbookReconstructor& engine, int row, const Proposal& replacement) {
    // The work is done on a copy, so engine.proposals[row] still names the old trip when its
    // gapIndex is read after the erase.
    Proposal proposal = engine.proposals;
    proposal.insert(proposal.erase(proposal.begin() + row), replacement.begin(), replacement.end());
    RescheduleGap(engine, proposal, engine.proposals[row].gapIndex);
    Adopt(engine, std::move(proposal));
}

/// Makes each later trip of the row's gap start where the one before it ends.
void ChainReadingsAfter(Proposal& proposal, size_t row) {
    // Relies on the trips of one gap standing together, since the loop stops at the first row of
    // another gap.
    for (size_t next = row + 1; next < proposal.size() && proposal[next].gapIndex == proposal[row].gapIndex; ++next) {
        // The length must be read before odoStart is overwritten. If the trip before ends at 1050,
        // a trip from 1060 to 1090 keeps its 30 km and becomes 1050 to 1080.
        const int km = std::max(proposal[next].km(), 1);
        proposal[next].odoStart = proposal[next - 1].odoEnd;
        proposal[next].odoEnd = proposal[next].odoStart + km;
    }
}

} // namespace

bool IsProposed(const TLogbookReconstructor& engine, int row) {
    return row >= 0 && row < std::ssize(engine.proposals) && !engine.proposals[row].existing;
}

bool DeleteProposal(TLogbookReconstructor& engine, int row) {
    if (!IsProposed(engine, row))
        return false;
    engine.proposals.erase(engine.proposals.begin() + row);
    // The row after the deleted one now follows another destination, so its place warning may
    // appear or vanish.
    CollectWarnings(engine.proposals, engine.chain);
    return true;
}

bool CanDissolveTrip(const TLogbookReconstructor& engine, int row) {
    // A day counts as used whichever trip lies on it, the row itself included.
    const auto isUnused = [&](QDate day) {
        return std::ranges::none_of(engine.proposals, [&](const TReconTripPreview& trip) { return trip.liesOn(day); });
    };
    return IsProposed(engine, row) && std::ranges::any_of(engine.freeWorkdays(GapOf(engine, row)), isUnused);
}

bool DissolveTrip(TLogbookReconstructor& engine, int row) {
    // At least one free workday must exist, because the closing leg falls back on the last of them
    // when the trip's own day is no workday.
    if (!CanMoveTripToWorkday(engine, row) || engine.proposals[row].km() <= 0)
        return false;
    // Gives lookups that failed earlier another try before LegsInPlaceOf asks for distances.
    engine.distances.pruneRouteCache();
    Proposal replacement;
    for (const TPendingLeg& leg : LegsInPlaceOf(engine, row))
        replacement.push_back(RowOfLeg(leg, engine.proposals[row].gapIndex, engine.chain.config));
    Replace(engine, row, replacement);
    return true;
}

bool CanMoveTripToWorkday(const TLogbookReconstructor& engine, int row) {
    return IsProposed(engine, row) && !engine.freeWorkdays(GapOf(engine, row)).empty();
}

bool MoveTripToWorkday(TLogbookReconstructor& engine, int row) {
    if (!CanMoveTripToWorkday(engine, row))
        return false;
    TReconTripPreview trip = engine.proposals[row];
    // The check above keeps the list from being empty, which min does not allow. The days ascend
    // and min takes the first of equals, so with Tuesday and Thursday equally near, Tuesday wins.
    const QDate nearest = std::ranges::min(engine.freeWorkdays(GapOf(engine, row)), {},
                                           [&](QDate day) { return std::abs(day.daysTo(trip.day())); });
    trip.departure = trip.arrival = WallTime(nearest);
    trip.nonWorkday = false;
    Replace(engine, row, {trip});
    return true;
}

bool MakeTripPrivate(TLogbookReconstructor& engine, int row) {
    if (!IsProposed(engine, row))
        return false;
    TReconTripPreview trip = engine.proposals[row];
    trip.business = false;
    trip.purpose = CutText(PrivatePurposeText, TripTextLength);
    trip.nonWorkday = false;
    Replace(engine, row, {trip});
    return true;
}

bool ApplyTripEdit(TLogbookReconstructor& engine, int row, const ProposalEdit& edit) {
    if (!IsProposed(engine, row))
        return false;
    TReconTripPreview trip = engine.proposals[row];
    const TReconGapSegment& gap = GapOf(engine, row);
    const QDate day = std::clamp(edit.day, gap.firstDay(), gap.lastDay());
    const int km = std::max(edit.km, 1);
    // Both comparisons must come before the new values are written to the trip, as they read its
    // old day, length and places.
    const bool moved = day != trip.day();
    const bool timesMayChange = moved || edit.business != trip.business || km != trip.km() ||
                                !SameText(edit.from, trip.fromPlace) || !SameText(edit.to, trip.toPlace);

    trip.fromPlace = CutText(edit.from.trimmed(), TripPlaceLength);
    trip.toPlace = CutText(edit.to.trimmed(), TripPlaceLength);
    trip.purpose = CutText(edit.purpose.trimmed(), TripTextLength);
    trip.business = edit.business;
    trip.ignoreWarnings = edit.ignoreWarnings;
    // The sum is made in 64 bits and then clamped, so a reading near the int limit cannot
    // overflow. A start of 12000 with an entered length of 0 gives 12001.
    trip.odoEnd = ClampToInt(qint64(trip.odoStart) + km);
    trip.driveMinutes = 0;
    // A private trip never carries this mark. A business trip is judged anew when its day changed
    // and otherwise keeps the mark it had.
    trip.nonWorkday = edit.business && (moved ? !engine.isFreeWorkday(day) : trip.nonWorkday);

    if (timesMayChange) {
        trip.departure = trip.arrival = WallTime(day);
        Replace(engine, row, {trip});
    } else {
        // Day, length, kind and places are the same here, so departure and arrival stay and the
        // gap is not scheduled again.
        engine.proposals[row] = trip;
        ChainReadingsAfter(engine.proposals, row);
        CollectWarnings(engine.proposals, engine.chain);
    }
    return true;
}

} // namespace karvon
