/*
 * Decides which anchors follow one another and looks for contradictions among their readings, days
 * and fuel consumption. ChainLinks picks the links first; ValidateAnchors then wipes the earlier
 * results and writes distances and error texts into the anchors and messages into the chain, whose
 * validity depends on that list being empty. CheckConsumption runs separately once the gaps exist
 * and leaves its warnings in them, not in the messages. The searches rely on anchors sorted by day
 * and on trips sorted by departure.
 */
#include "reconstruction/anchor_checks.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "refuelling/plausibility.h"

#include <algorithm>

namespace karvon {
namespace {

// TouchesWinter steps by this many days, so a winter stretch of at least this length cannot slip
// between two probes.
constexpr int WinterProbeDays = 15;

/// Finds the trips around a day without reading them all.
class TripsByDay {
public:
    // Arrivals need not rise with departures, so the running maximum is stored to allow a binary
    // search: arrivals on the 3rd, 9th and 5th are kept as 3rd, 9th, 9th. The trips themselves are
    // not copied and must outlive this object.
    explicit TripsByDay(std::span<const TReconTripPreview> byDeparture) : trips_(byDeparture) {
        for (const TReconTripPreview& trip : trips_)
            latestArrival_.push_back(latestArrival_.empty() ? trip.arrival.date()
                                                            : std::max(latestArrival_.back(), trip.arrival.date()));
    }

    /// The first trip that lies on the day and is accepted.
    const TReconTripPreview* find(QDate day, auto accepts) const {
        // The skipped trips have all arrived before the day. From there the loop can stop at the
        // first departure after the day, but must still test each trip, since a short one may have
        // ended earlier.
        const auto skipped = std::ranges::lower_bound(latestArrival_, day) - latestArrival_.begin();
        for (auto trip = trips_.begin() + skipped; trip != trips_.end() && trip->day() <= day; ++trip) {
            if (trip->liesOn(day) && accepts(*trip))
                return &*trip;
        }
        return nullptr;
    }

private:
    std::span<const TReconTripPreview> trips_;
    std::vector<QDate> latestArrival_; ///< Among the trips up to each one.
};

bool Covers(const TReconTripPreview& trip, int reading) {
    return trip.odoStart <= reading && reading <= trip.odoEnd;
}

bool AnchorInsideTrip(const TReconAnchor& anchor, const TripsByDay& trips) {
    return anchor.isStop() &&
           trips.find(anchor.day(), [&](const TReconTripPreview& trip) { return Covers(trip, anchor.odoStart); });
}

void AddError(TReconAnchor& anchor, const QString& text) {
    anchor.errorText += anchor.hasError() ? '\n' + text : text;
}

// The text goes both to the anchor, where it explains that row, and to the chain, where it makes
// isValid() false.
void Report(AnchorChain& chain, TReconAnchor& anchor, const QString& text) {
    AddError(anchor, text);
    chain.messages << text;
}

QString NegativeDeltaText(QDate day, int earlier, int later) {
    return lng::Dialogs("dlgReconNegativeDelta").format(FormatDate(day), earlier, later, qint64(later) - earlier);
}

void CheckPeriod(AnchorChain& chain) {
    const TReconConfig& config = chain.config;
    if (config.dateTo > config.today)
        chain.messages << lng::Dialogs("dlgRefFutureDate");
    if (chain.dates.isBeforePurchase(config.dateFrom))
        chain.messages << lng::Dialogs("dlgVehicleBeforeBuyDate")
                              .format(FormatDate(config.dateFrom), FormatDate(chain.dates.purchased));
    if (chain.dates.isAfterDecommissioning(config.dateTo))
        chain.messages << lng::Dialogs("dlgVehicleAfterDecommissionDate")
                              .format(FormatDate(config.dateTo), FormatDate(chain.dates.decommissioned));
}

// Empty when no later reading is known or when it is at least the end odometer; an equal reading
// is no collision.
QString EndCollisionText(const AnchorChain& chain) {
    const auto& next = chain.nextOdometer;
    if (!next || next->reading >= chain.config.endOdometer)
        return {};
    return lng::Dialogs("dlgReconEndOdoCollision")
        .format(chain.config.endOdometer, next->reading, FormatDate(next->day));
}

void CheckLink(AnchorChain& chain, const TReconAnchor& previous, TReconAnchor& anchor) {
    // The distance runs from the end of the previous anchor to the start of this one: 12 500
    // followed by 12 420 gives -80 and an error. Subtracting in 64 bits avoids an overflow before
    // the clamping.
    anchor.deltaKm = ClampToInt(qint64(anchor.odoStart) - previous.odoEnd);
    if (anchor.deltaKm < 0)
        Report(chain, anchor, NegativeDeltaText(anchor.day(), previous.odoEnd, anchor.odoStart));
    // Whole days are compared, so a stop with an earlier time on the day of the previous arrival
    // passes.
    if (anchor.day() < previous.dateEnd.date())
        Report(chain, anchor,
               lng::Dialogs("dlgReconDateOrderError")
                   .format(FormatDate(previous.dateEnd.date()), FormatDate(anchor.day())));
}

// A stop on a day that a trip takes up entirely must lie within that trip's readings, and this one does not.
void CheckStopOutsideTrip(AnchorChain& chain, TReconAnchor& stop, const TripsByDay& trips) {
    const TReconTripPreview* trip = trips.find(stop.day(), [&](const TReconTripPreview& candidate) {
        const auto exchangedMeanwhile = [&](const TVymenaTachoVstup& exchange) {
            return candidate.liesOn(exchange.datum);
        };
        // The trip must have left on an earlier day and arrive on a later one, because on its
        // first or last day the stop may lie before or after it. A trip during which the odometer
        // was exchanged is skipped, as its two readings do not come from the same odometer.
        return candidate.day() < stop.day() && stop.day() < candidate.arrival.date() &&
               std::ranges::none_of(chain.exchangeInputs, exchangedMeanwhile);
    });
    if (!trip)
        return;
    // The stop is a link, so ChainLinks has found no trip on its day that covers its reading, and
    // it lies either below or above this trip's range. Both differences come out negative: 900
    // against a start of 1000 gives -100, and 1250 against an end of 1200 gives -50.
    if (stop.odoStart < trip->odoStart) {
        stop.deltaKm = stop.odoStart - trip->odoStart;
        Report(chain, stop, NegativeDeltaText(stop.day(), trip->odoStart, stop.odoStart));
    } else {
        stop.deltaKm = trip->odoEnd - stop.odoStart;
        Report(chain, stop, NegativeDeltaText(trip->arrival.date(), stop.odoStart, trip->odoEnd));
    }
}

void CheckChain(AnchorChain& chain, const std::vector<int>& links) {
    const TripsByDay trips(chain.existingTrips);
    const TReconAnchor* previous = nullptr;
    for (const int index : links) {
        TReconAnchor& anchor = chain.anchors[index];
        // An exchange may lead to a lower reading; for the other kinds a falling reading is an
        // error of the anchor itself.
        if (anchor.kind != AnchorKind::OdometerExchange && anchor.odoEnd < anchor.odoStart)
            Report(chain, anchor, FormatText("%d -> %d", anchor.odoStart, anchor.odoEnd));
        if (previous)
            CheckLink(chain, *previous, anchor);
        // Skipped for a stop that already has an error, which also keeps the distance that
        // explains that error.
        if (anchor.isStop() && !anchor.hasError())
            CheckStopOutsideTrip(chain, anchor, trips);
        previous = &anchor;
    }
}

// The stops of a trip over several days are no links of the chain, but must still rise from day to day.
void CheckStopsOfLongTrips(AnchorChain& chain) {
    // Keeps the order of the sorted anchors, which the binary search by day below needs. Start and
    // end anchors stay out.
    std::vector<TReconAnchor*> readings;
    for (TReconAnchor& anchor : chain.anchors) {
        if (anchor.checked && (anchor.isStop() || anchor.kind == AnchorKind::OdometerExchange))
            readings.push_back(&anchor);
    }
    for (const TReconTripPreview& trip : chain.existingTrips) {
        if (trip.day() >= trip.arrival.date())
            continue;
        const TReconAnchor* previous = nullptr;
        auto next = std::ranges::lower_bound(readings, trip.day(), std::less{}, &TReconAnchor::day);
        for (; next != readings.end() && trip.liesOn((*next)->day()); ++next) {
            TReconAnchor& anchor = **next;
            // A stop outside this trip's readings is passed over and does not become the one that
            // the next stop is measured against.
            if (anchor.isStop() && !Covers(trip, anchor.odoStart))
                continue;
            // After an exchange the comparison goes on from the new reading. With stops at 500 and
            // then 450 and no exchange between them, the second gets -50; the message is added
            // only if the anchor has no error yet.
            if (anchor.isStop() && previous && anchor.odoStart < previous->odoEnd) {
                anchor.deltaKm = anchor.odoStart - previous->odoEnd;
                if (!anchor.hasError())
                    Report(chain, anchor, NegativeDeltaText(anchor.day(), previous->odoEnd, anchor.odoStart));
            }
            previous = &anchor;
        }
    }
}

// From the 1st to the 20th it probes the 1st, the 16th and finally the 20th, so the last day is
// tested even when the steps miss it.
bool TouchesWinter(QDate from, QDate to) {
    for (QDate day = from; day < to; day = day.addDays(WinterProbeDays)) {
        if (IsWinter(day))
            return true;
    }
    return IsWinter(to);
}

/// Empty for a plausible consumption.
QString ConsumptionWarning(const TReconConfig& config, double measured, bool inWinter) {
    const bool slovak = config.country == Jurisdiction::SK;
    // With a deviation of 30 per cent, the Slovak check allows 30 below but 20 above. The winter
    // surcharge raises the upper limit alone, and not under Slovak rules.
    const int upperDeviation = slovak ? std::min(config.deviationPct, SlovakDeviationPct) : config.deviationPct;
    const double surcharge = !slovak && inWinter ? config.winterSurchargePct : 0;
    const double rated = config.ratedConsumption;
    const bool tooLow = measured < ConsumptionOutOfBand(measured, rated, config.deviationPct, 0).minAllowed;
    const bool tooHigh = measured > ConsumptionOutOfBand(measured, rated, upperDeviation, surcharge).maxAllowed;
    if (!tooLow && !tooHigh)
        return {};
    return lng::Dialogs("dlgReconSuspConsumption")
        .format(FormatFixed(measured, 2), FormatFixed(rated, 2), tooLow ? config.deviationPct : upperDeviation);
}

/// What has been driven and refuelled since a full tank.
struct FullTankSpan {
    QDate since;
    qint64 base = 0; ///< The full tank's reading, on the present odometer.
    double litres = 0;
};

// The binary search works because FindGaps creates the gaps in the order of the links, so toAnchor
// rises. If no gap ends at this refuelling, there is nowhere to put a warning. CheckConsumption
// passes only refuellings above the base, so the distance is positive.
void CheckSpan(AnchorChain& chain, const FullTankSpan& span, int endAnchor) {
    const TReconAnchor& refuelling = chain.anchors[endAnchor];
    const qint64 km = refuelling.odoStart - span.base;
    const auto gap = std::ranges::lower_bound(chain.gaps, endAnchor, {}, &TReconGapSegment::toAnchor);
    if (!IsTellingSpan(ClampToInt(km), span.litres) || gap == chain.gaps.end() || gap->toAnchor != endAnchor)
        return;
    // Litres per 100 km: 42 litres over 600 km give 7.0.
    const double measured = span.litres / static_cast<double>(km) * 100;
    gap->fuelWarningText = ConsumptionWarning(chain.config, measured, TouchesWinter(span.since, refuelling.day()));
    gap->measuredConsumption = gap->fuelWarning() ? measured : 0;
}

} // namespace

std::vector<int> ChainLinks(const AnchorChain& chain) {
    const TripsByDay trips(chain.existingTrips);
    std::vector<int> links;
    for (int index = 0; index < std::ssize(chain.anchors); ++index) {
        const TReconAnchor& anchor = chain.anchors[index];
        // A refuelling at 10 250 on the day of a trip from 10 000 to 10 400 is left out. As a link
        // it would follow or precede the whole trip and produce a negative distance.
        if (anchor.checked && !AnchorInsideTrip(anchor, trips))
            links.push_back(index);
    }
    return links;
}

void ValidateAnchors(AnchorChain& chain, const std::vector<int>& links) {
    chain.messages.clear();
    if (chain.anchors.empty())
        return;
    // The distance is reset here because later steps set it just for some of the anchors; one that
    // is no longer a link would keep its old value.
    for (TReconAnchor& anchor : chain.anchors) {
        anchor.deltaKm = 0;
        anchor.errorText.clear();
    }

    if (!chain.config.allowFutureDates)
        CheckPeriod(chain);
    const QString collision = EndCollisionText(chain);
    if (!collision.isEmpty())
        chain.messages << collision;
    CheckChain(chain, links);
    CheckStopsOfLongTrips(chain);
    // The message is already in the chain, so the text is added to the anchor alone. After
    // sorting, the last anchor is the period's end.
    if (!collision.isEmpty())
        AddError(chain.anchors.back(), collision);
}

void CheckConsumption(AnchorChain& chain) {
    if (chain.config.ratedConsumption <= 0)
        return;
    std::optional<FullTankSpan> span;
    // Goes through all anchors and not just the links, since fuel taken during a trip counts as
    // well.
    for (int index = 0; index < std::ssize(chain.anchors); ++index) {
        const TReconAnchor& anchor = chain.anchors[index];
        // Moves the base over to the new odometer. With a full tank at 99 800 and an exchange from
        // 100 000 to 0, the base becomes -200, and a refuelling at 350 rightly ends 550 km.
        if (anchor.kind == AnchorKind::OdometerExchange && span)
            span->base += qint64(anchor.odoEnd) - anchor.odoStart;
        if (anchor.kind != AnchorKind::Refuelling)
            continue;
        // The litres of the closing refuelling belong to the span, as they replace what was burnt
        // in it; those of the opening one do not.
        if (span)
            span->litres += anchor.litres + anchor.litresWithoutReading;
        // A partial refuelling only adds litres and leaves the span open. So does a full tank
        // whose reading is not above the base, which would give no usable distance.
        if (!anchor.fullTank || (span && anchor.odoStart <= span->base))
            continue;
        if (span)
            CheckSpan(chain, *span, index);
        span = FullTankSpan{anchor.day(), anchor.odoStart};
    }
}

} // namespace karvon
