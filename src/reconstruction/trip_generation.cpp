/*
 * Walks the gaps of the anchor chain in order and builds the proposal row by row: existing trips
 * go in ahead of the gap they precede, then the planned legs of the gap follow and get their
 * times. One itinerary serves all gaps, so the place and the occupied time left by one gap carry
 * over to the next.
 */
#include "reconstruction/trip_generation.h"

#include "reconstruction/gap_planner.h"
#include "reconstruction/gap_schedule.h"
#include "reconstruction/proposal_review.h"

#include <list>

namespace karvon {
namespace {

/// Moves the existing trips that were driven before a gap into the proposal.
void MergeTripsBefore(const TReconGapSegment& gap, std::list<TReconTripPreview>& waiting, Proposal& proposal,
                      Itinerary& itinerary) {
    for (auto trip = waiting.begin(); trip != waiting.end() && trip->day() <= gap.firstDay();) {
        // On the gap's first day the odometer decides: with a gap from 1000, a trip ending at 1000
        // moves now and one ending at 1040 waits.
        if (trip->day() == gap.firstDay() && trip->odoEnd > gap.odoFrom) {
            ++trip;
            continue;
        }
        if (!IsBlank(trip->toPlace))
            itinerary.place = trip->toPlace.trimmed();
        proposal.push_back(std::move(*trip));
        trip = waiting.erase(trip);
    }
}

Proposal FillGaps(TLogbookReconstructor& engine) {
    const AnchorChain& chain = engine.chain;
    Proposal proposal;
    Itinerary itinerary(engine);
    std::list waiting(chain.existingTrips.begin(), chain.existingTrips.end());
    for (const TReconGapSegment& gap : chain.gaps) {
        MergeTripsBefore(gap, waiting, proposal, itinerary);
        const size_t firstRow = proposal.size();
        for (const TPendingLeg& leg : GapPlanner(engine, itinerary, gap).plan())
            proposal.push_back(RowOfLeg(leg, gap.index, chain.config));
        // The span is taken after the last push_back of this gap, since a growing proposal would
        // invalidate it.
        ScheduleGap(engine, gap, std::span(proposal).subspan(firstRow), itinerary.occupied);
    }
    std::ranges::move(waiting, std::back_inserter(proposal));
    CollectWarnings(proposal, chain);
    return proposal;
}

} // namespace

void GenerateTrips(TLogbookReconstructor& engine) {
    engine.distances.pruneRouteCache();
    RecalculateGaps(engine.chain);
    engine.proposals = engine.chain.isValid() ? FillGaps(engine) : Proposal();
}

} // namespace karvon
