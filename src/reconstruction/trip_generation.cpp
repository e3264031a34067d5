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
        if (trip->day() == gap.firstDay() && trip->OdoEnd > gap.OdoFrom) {
            ++trip;
            continue;
        }
        if (!IsBlank(trip->ToPlace))
            itinerary.place = trip->ToPlace.trimmed();
        proposal.push_back(std::move(*trip));
        trip = waiting.erase(trip);
    }
}

Proposal FillGaps(TLogbookReconstructor& engine) {
    const AnchorChain& chain = engine.Chain;
    Proposal proposal;
    Itinerary itinerary(engine);
    std::list waiting(chain.ExistingTrips.begin(), chain.ExistingTrips.end());
    for (const TReconGapSegment& gap : chain.Gaps) {
        MergeTripsBefore(gap, waiting, proposal, itinerary);
        const size_t firstRow = proposal.size();
        for (const TPendingLeg& leg : GapPlanner(engine, itinerary, gap).plan())
            proposal.push_back(RowOfLeg(leg, gap.Index, chain.Config));
        ScheduleGap(engine, gap, std::span(proposal).subspan(firstRow), itinerary.occupied);
    }
    std::ranges::move(waiting, std::back_inserter(proposal));
    CollectWarnings(proposal, chain);
    return proposal;
}

} // namespace

void GenerateTrips(TLogbookReconstructor& engine) {
    engine.Distances.PruneRouteCache();
    RecalculateGaps(engine.Chain);
    engine.Proposals = engine.Chain.isValid() ? FillGaps(engine) : Proposal();
}

} // namespace karvon
