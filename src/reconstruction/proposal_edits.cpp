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

const TReconGapSegment& GapOf(const TLogbookReconstructor& engine, int row) {
    return engine.Chain.Gaps.at(engine.Proposals[row].GapIndex);
}

void Adopt(TLogbookReconstructor& engine, Proposal proposal) {
    CollectWarnings(proposal, engine.Chain);
    engine.Proposals = std::move(proposal);
}

/// Puts other trips in the place of a row and schedules its gap again.
void Replace(TLogbookReconstructor& engine, int row, const Proposal& replacement) {
    Proposal proposal = engine.Proposals;
    proposal.insert(proposal.erase(proposal.begin() + row), replacement.begin(), replacement.end());
    RescheduleGap(engine, proposal, engine.Proposals[row].GapIndex);
    Adopt(engine, std::move(proposal));
}

/// Makes each later trip of the row's gap start where the one before it ends.
void ChainReadingsAfter(Proposal& proposal, size_t row) {
    for (size_t next = row + 1; next < proposal.size() && proposal[next].GapIndex == proposal[row].GapIndex; ++next) {
        const int km = std::max(proposal[next].km(), 1);
        proposal[next].OdoStart = proposal[next - 1].OdoEnd;
        proposal[next].OdoEnd = proposal[next].OdoStart + km;
    }
}

} // namespace

bool IsProposed(const TLogbookReconstructor& engine, int row) {
    return row >= 0 && row < std::ssize(engine.Proposals) && !engine.Proposals[row].Existing;
}

bool DeleteProposal(TLogbookReconstructor& engine, int row) {
    if (!IsProposed(engine, row))
        return false;
    engine.Proposals.erase(engine.Proposals.begin() + row);
    CollectWarnings(engine.Proposals, engine.Chain);
    return true;
}

bool CanDissolveTrip(const TLogbookReconstructor& engine, int row) {
    const auto isUnused = [&](QDate day) {
        return std::ranges::none_of(engine.Proposals, [&](const TReconTripPreview& trip) { return trip.liesOn(day); });
    };
    return IsProposed(engine, row) && std::ranges::any_of(engine.freeWorkdays(GapOf(engine, row)), isUnused);
}

bool DissolveTrip(TLogbookReconstructor& engine, int row) {
    if (!CanMoveTripToWorkday(engine, row) || engine.Proposals[row].km() <= 0)
        return false;
    engine.Distances.PruneRouteCache();
    Proposal replacement;
    for (const TPendingLeg& leg : LegsInPlaceOf(engine, row))
        replacement.push_back(RowOfLeg(leg, engine.Proposals[row].GapIndex, engine.Chain.Config));
    Replace(engine, row, replacement);
    return true;
}

bool CanMoveTripToWorkday(const TLogbookReconstructor& engine, int row) {
    return IsProposed(engine, row) && !engine.freeWorkdays(GapOf(engine, row)).empty();
}

bool MoveTripToWorkday(TLogbookReconstructor& engine, int row) {
    if (!CanMoveTripToWorkday(engine, row))
        return false;
    TReconTripPreview trip = engine.Proposals[row];
    const QDate nearest = std::ranges::min(engine.freeWorkdays(GapOf(engine, row)), {},
                                           [&](QDate day) { return std::abs(day.daysTo(trip.day())); });
    trip.Departure = trip.Arrival = WallTime(nearest);
    trip.NonWorkday = false;
    Replace(engine, row, {trip});
    return true;
}

bool MakeTripPrivate(TLogbookReconstructor& engine, int row) {
    if (!IsProposed(engine, row))
        return false;
    TReconTripPreview trip = engine.Proposals[row];
    trip.Business = false;
    trip.Purpose = CutText(PrivatePurposeText, TripTextLength);
    trip.NonWorkday = false;
    Replace(engine, row, {trip});
    return true;
}

bool ApplyTripEdit(TLogbookReconstructor& engine, int row, const ProposalEdit& edit) {
    if (!IsProposed(engine, row))
        return false;
    TReconTripPreview trip = engine.Proposals[row];
    const TReconGapSegment& gap = GapOf(engine, row);
    const QDate day = std::clamp(edit.day, gap.firstDay(), gap.lastDay());
    const int km = std::max(edit.km, 1);
    const bool moved = day != trip.day();
    const bool timesMayChange = moved || edit.business != trip.Business || km != trip.km() ||
                                !SameText(edit.from, trip.FromPlace) || !SameText(edit.to, trip.ToPlace);

    trip.FromPlace = CutText(edit.from.trimmed(), TripPlaceLength);
    trip.ToPlace = CutText(edit.to.trimmed(), TripPlaceLength);
    trip.Purpose = CutText(edit.purpose.trimmed(), TripTextLength);
    trip.Business = edit.business;
    trip.IgnoreWarnings = edit.ignoreWarnings;
    trip.OdoEnd = ClampToInt(qint64(trip.OdoStart) + km);
    trip.DriveMinutes = 0;
    trip.NonWorkday = edit.business && (moved ? !engine.isFreeWorkday(day) : trip.NonWorkday);

    if (timesMayChange) {
        trip.Departure = trip.Arrival = WallTime(day);
        Replace(engine, row, {trip});
    } else {
        engine.Proposals[row] = trip;
        ChainReadingsAfter(engine.Proposals, row);
        CollectWarnings(engine.Proposals, engine.Chain);
    }
    return true;
}

} // namespace karvon
