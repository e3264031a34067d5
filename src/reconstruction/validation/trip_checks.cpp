/*
 * Checks the trips for broken sequence, dates outside the vehicle's life, missing details and
 * allowances that do not fit. The sequence check hands all trips to the shared anomaly rules and
 * matches the results back by index; it also returns the trips whose readings cannot be relied on.
 * CheckRecordDays serves refuellings too, which is why it takes a range of days and a function for
 * the context. Several findings are errors for a company vehicle and only warnings for others.
 */
#include "reconstruction/validation/trip_checks.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "reconstruction/validation/trip_pace.h"

namespace karvon {
namespace {

// Stored amounts are floating-point, so anything up to this counts as no allowance.
constexpr double NearZero = 0.0001;

QString Route(const TJizdaValRec& trip) {
    return trip.placeFrom + " -> " + trip.placeTo;
}

QString TripContext(const TJizdaValRec& trip) {
    return FormatText(" [%s, %d–%d km]", Route(trip), trip.odoStart, trip.odoEnd);
}

QString PreviousTripNote(const TJizdaValRec& trip) {
    return FormatText(" | %s: %s (%d–%d km)", lng::Dialogs("dlgValPreviousTrip", "předchozí"), Route(trip),
                      trip.odoStart, trip.odoEnd);
}

FindingSink SinkFor(const TJizdaValRec& trip, TLogbookValidationItems& findings) {
    return {findings, FindingKind::Trip, trip.id, trip.departureDay};
}

// Passes on every trip, owned or not, and in the same order, as CheckTripSequence finds the trip
// of a result by its position.
TJizdaKontrolaVysledekArray FindAnomalies(const ExaminedLogbook& logbook) {
    std::vector<TJizdaKontrolaVstup> trips;
    trips.reserve(logbook.trips.size());
    for (const TJizdaValRec& trip : logbook.trips)
        trips.push_back(
            {trip.id, trip.departure, trip.arrival, trip.odoStart, trip.odoEnd, trip.placeFrom, trip.placeTo});
    std::vector<TTankoKontrolaVstup> refuellings;
    // Refuellings from the whole history, so a reading taken outside the period can also
    // contradict a trip.
    for (const TCarEvent& refuelling : logbook.history.refuellings)
        refuellings.push_back({refuelling.id, refuelling.date, refuelling.odometer});
    return CheckTripAnomalies(trips, refuellings, logbook.history.exchanges, {.checkGaps = true});
}

void CheckAllowances(const ExaminedLogbook& logbook, const TJizdaValRec& trip, const FindingSink& sink) {
    const auto refuse = [&](const TextKey& text) { sink.error(text.text() + TripContext(trip)); };
    // A leased vehicle counts as a firm's here, although isCompanyVehicle() is false for it.
    const bool ownedByFirm = logbook.isCompanyVehicle() || logbook.owner == OwnerKind::LeasingCompany;
    const bool hasPerDiem = trip.storedPerDiem > NearZero;

    // Either sign suffices: the type of allowance, or a rate per kilometre left on a trip of
    // another type.
    if (ownedByFirm && (trip.allowanceType == CompensationType::PerDiemPrivateVehicle || trip.perKmRate > NearZero)) {
        refuse(lng::Dialogs("dlgValCompanyVehAmort", "U firemního nebo leasingového vozidla je uplatněna základní "
                                                     "náhrada (amortizace) za soukromé vozidlo."));
    }
    // Relies on the order of the enumeration: every type above PerDiemNone is taken as an
    // allowance.
    if (trip.isPrivate &&
        (trip.allowanceType > CompensationType::PerDiemNone || hasPerDiem || trip.storedTotal > NearZero))
        refuse(lng::Dialogs("dlgValPrivateTripAllowance", "Soukromá jízda má vyúčtovanou cestovní náhradu."));
    if (trip.business && hasPerDiem && (!HasTimeOfDay(trip.departure) || !HasTimeOfDay(trip.arrival))) {
        refuse(lng::Dialogs("dlgValMealWithoutTime", "U služební jízdy se stravným chybí přesný čas odjezdu nebo "
                                                     "příjezdu (nelze prokázat délku cesty)."));
    }
}

} // namespace

QSet<int> CheckTripSequence(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    using enum TripAnomaly;
    // Collects trips with an overlap, a conflict with a refuelling or invalid data. A gap alone
    // does not put a trip here, since its own readings may still be right.
    QSet<int> wrongReadings;
    const TJizdaKontrolaVysledekArray anomalies = FindAnomalies(logbook);
    for (size_t i = 0; i < anomalies.size(); ++i) {
        const TJizdaValRec& trip = logbook.trips[i];
        const FindingSink sink = SinkFor(trip, findings);
        if (anomalies[i].problem) {
            // A gap by itself is only a warning unless the vehicle is a company's; together with
            // any other flag it is an error for every owner.
            const TripAnomalies flags = anomalies[i].priznaky;
            QString text = QString(anomalies[i].zprava).replace('\n', "; ") + TripContext(trip);
            // These three describe a relation to the trip before, so that trip is quoted. The
            // first in the list has none to quote.
            if (i > 0 && flags.testAnyFlags(OdometerGap | OdometerOverlap | TimeOverlap))
                text += PreviousTripNote(logbook.trips[i - 1]);
            // Only a firm has to account for every kilometre.
            sink.add(logbook.isCompanyVehicle() || flags != OdometerGap, text);
            if (flags.testAnyFlags(OdometerOverlap | RefuellingConflict | InvalidTrip))
                wrongReadings.insert(trip.id);
        }
        // Runs whether or not an anomaly was found, so one trip can yield two findings. An empty
        // text means that the pace is plausible.
        if (const QString pace = PaceWarning(trip.distance(), trip.departure, trip.arrival); !pace.isEmpty())
            sink.warning(pace + TripContext(trip));
    }
    return wrongReadings;
}

// Each finding is dated by the day at fault, not by the sink's own date. The context is a function
// so that its text is built only when the warning about the future needs it.
void CheckRecordDays(const ExaminedLogbook& logbook, DateRange days, const FindingSink& sink,
                     const std::function<QString()>& context) {
    const VehicleDates& dates = logbook.dates;
    if (dates.isBeforePurchase(days.from))
        sink.on(days.from).error(
            lng::Dialogs("dlgValBeforeBuyDate").format(FormatDate(days.from), FormatDate(dates.purchased)));
    if (dates.isAfterDecommissioning(days.to))
        sink.on(days.to).error(
            lng::Dialogs("dlgValAfterDecommission").format(FormatDate(days.to), FormatDate(dates.decommissioned)));
    // The later of the two is sought because a trip may be recorded as arriving before it departs.
    if (const QDate latest = std::max(days.from, days.to); latest > logbook.today)
        sink.on(latest).warning(lng::Dialogs("dlgValFutureRecordDate").format(FormatDate(latest)) + context());
}

void CheckTripDates(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    // Includes trips outside the time of ownership, as this is the check that reports them.
    for (const TJizdaValRec& trip : logbook.trips)
        CheckRecordDays(logbook, {trip.departureDay, trip.arrivalDay}, SinkFor(trip, findings),
                        [&] { return TripContext(trip); });
}

void CheckTripContents(const ExaminedLogbook& logbook, TLogbookValidationItems& findings) {
    // The last owned trip, not simply the one before in the list; trips that are skipped do not
    // break the chain.
    const TJizdaValRec* previous = nullptr;
    for (const TJizdaValRec& trip : logbook.trips) {
        if (!trip.owned)
            continue;
        const FindingSink sink = SinkFor(trip, findings);
        // One missing end is enough, and private trips may leave places blank.
        if (trip.business && (trip.placeFrom.isEmpty() || trip.placeTo.isEmpty()))
            sink.add(logbook.isCompanyVehicle(), lng::Dialogs("dlgValMissingRoutePlace") + TripContext(trip));
        if (trip.business && !trip.hasPurpose)
            sink.warning(lng::Dialogs("dlgValMissingTripPurpose") + TripContext(trip));
        CheckAllowances(logbook, trip, sink);
        // Places are compared only where the readings join, such as an end at 12000 km and a start
        // at 12000 km. After a gap the vehicle may have moved in between, and CheckTripSequence
        // deals with the gap.
        if (previous && trip.odoStart == previous->odoEnd && !PlacesMatch(previous->placeTo, trip.placeFrom)) {
            sink.add(logbook.isCompanyVehicle(),
                     lng::Dialogs("dlgValLocationMismatch").format(trip.placeFrom, previous->placeTo) +
                         TripContext(trip) + PreviousTripNote(*previous));
        }
        // Set last, so that the checks above still see the preceding trip.
        previous = &trip;
    }
}

} // namespace karvon
