#pragma once

#include "reconstruction/reconstructor.h"
#include "reconstruction/trip_times.h"

namespace karvon {

/// Gives the rows of a gap, in their order, times and readings. They are over by `nextGapStart` on that day.
void ScheduleGap(TLogbookReconstructor& engine, const TReconGapSegment& gap, std::span<TReconTripPreview> rows,
                 TimeSlots& occupied, const QDateTime& nextGapStart = {});

/// Orders and schedules the rows of one gap again, between the trips around it.
void RescheduleGap(TLogbookReconstructor& engine, Proposal& proposal, int gapIndex);

} // namespace karvon
