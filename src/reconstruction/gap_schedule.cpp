/*
 * Turns rows that have a day and a length into timed trips with a continuous odometer. Each row
 * gets its times from ScheduleTripTimes within the limits of its day and starts at the reading
 * where the row before it ended, so the order of the rows must be settled first. Rescheduling
 * therefore sorts the gap's rows, rebuilds the occupied times from the rest of the proposal and
 * then runs the same scheduling.
 */
#include "reconstruction/gap_schedule.h"

#include "foundation/common/formats.h"
#include "reconstruction/legs.h"

namespace karvon {
namespace {

// Empty when the moment is on another day or has no time, so it sets no limit for this day.
std::optional<QTime> TimeOn(QDate day, const QDateTime& moment) {
    return moment.date() == day && HasTimeOfDay(moment) ? std::optional(moment.time()) : std::nullopt;
}

/// A refuelling or a workshop visit has no time, but a trip that follows it on the same day has.
QDateTime NextExistingDeparture(const AnchorChain& chain, const TReconGapSegment& gap) {
    // The binary search needs existingTrips sorted by day. Trips that start below the gap's
    // closing reading do not come after it and are skipped.
    for (const TReconTripPreview& trip :
         std::ranges::equal_range(chain.existingTrips, gap.lastDay(), std::less{}, &TReconTripPreview::day)) {
        if (HasTimeOfDay(trip.departure) && trip.odoStart >= gap.odoTo)
            return trip.departure;
    }
    return {};
}

std::optional<QTime> EarliestOn(QDate day, std::initializer_list<QDateTime> moments) {
    std::optional<QTime> earliest;
    for (const QDateTime& moment : moments) {
        if (const std::optional<QTime> time = TimeOn(day, moment))
            earliest = std::min(earliest.value_or(*time), *time);
    }
    return earliest;
}

/// By day, but the way from where the gap begins stays first and the way to where it ends stays last.
void OrderRows(std::span<TReconTripPreview> rows, const TReconGapSegment& gap) {
    const auto travelsOn = [](const TReconTripPreview& row, QDate day) {
        return row.day() == day && !SameText(row.fromPlace, row.toPlace);
    };
    // A single row could count as both the first and the last way, which would put `first` behind
    // `last`. With two rows that are both kept in place, the range to sort is just empty.
    if (rows.size() < 2)
        return;
    const auto first = rows.begin() + (travelsOn(rows.front(), gap.firstDay()) ? 1 : 0);
    const auto last = rows.end() - (travelsOn(rows.back(), gap.lastDay()) ? 1 : 0);
    // Stable, so rows of the same day keep their order, such as a way there and its way back.
    std::ranges::stable_sort(first, last, std::less{}, &TReconTripPreview::day);
}

} // namespace

void ScheduleGap(TLogbookReconstructor& engine, const TReconGapSegment& gap, std::span<TReconTripPreview> rows,
                 TimeSlots& occupied, const QDateTime& nextGapStart) {
    const TReconConfig& config = engine.chain.config;
    const int breakLength = BreakMinutes(config.vehicleType);
    const QDateTime nextTripStart = NextExistingDeparture(engine.chain, gap);
    int odometer = gap.odoFrom;
    for (int index = 0; index < std::ssize(rows); ++index) {
        TReconTripPreview& row = rows[index];
        const QDate day = row.day();
        // Read before the readings are replaced below: a row fresh from RowOfLeg holds its length
        // in odoEnd alone.
        const int km = std::max(row.km(), 1);
        if (row.driveMinutes < 1)
            row.driveMinutes = engine.distances.legDriveMinutes(row.fromPlace, row.via, row.toPlace, km, day, index);
        const TripTimes times =
            ScheduleTripTimes(occupied, {.day = day,
                                         .km = km,
                                         .defaultDeparture = config.departureTime,
                                         .notBefore = TimeOn(day, gap.dateFrom),
                                         .notAfter = EarliestOn(day, {gap.dateTo, nextTripStart, nextGapStart}),
                                         .driveMinutes = row.driveMinutes,
                                         .circuit = row.isCircuit(),
                                         .business = row.business,
                                         .breakLength = breakLength});
        row.departure = times.departure;
        row.arrival = times.arrival;
        row.note = CutText(BreakNote(times.breaks, breakLength), TripTextLength);
        row.odoStart = odometer;
        // From 1000, rows of 30 and 12 km get 1000 to 1030 and 1030 to 1042. The sum is made in 64
        // bits so that it cannot overflow before it is clamped.
        row.odoEnd = odometer = ClampToInt(qint64(odometer) + km);
        // The other rows are cleared, since a row that used to be last may have been moved
        // forward.
        row.fuelWarningText = index + 1 == std::ssize(rows) ? gap.fuelWarningText : QString();
    }
}

void RescheduleGap(TLogbookReconstructor& engine, Proposal& proposal, int gapIndex) {
    const auto inGap = [&](const TReconTripPreview& row) { return row.gapIndex == gapIndex; };
    const auto first = std::ranges::find_if(proposal, inGap);
    // The rows of a gap must stand together in the proposal; the search ends at the first row of
    // another gap.
    const auto last = std::find_if_not(first, proposal.end(), inGap);
    const TReconGapSegment& gap = engine.chain.gaps.at(gapIndex);
    OrderRows({first, last}, gap);

    // Later gaps are not entered here. The departure of the next row that is not an existing trip
    // limits this gap instead.
    TimeSlots occupied;
    for (const TReconTripPreview& row : proposal) {
        if (row.existing || row.gapIndex < gapIndex)
            occupied.occupy(row);
    }
    const auto next = std::find_if(last, proposal.end(), [](const TReconTripPreview& row) { return !row.existing; });
    ScheduleGap(engine, gap, {first, last}, occupied, next == proposal.end() ? QDateTime() : next->departure);
}

} // namespace karvon
