#include "reconstruction/anchor_checks.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "refuelling/plausibility.h"

#include <algorithm>

namespace karvon {
namespace {

constexpr int WinterProbeDays = 15;

/// Finds the trips around a day without reading them all.
class TripsByDay {
public:
    explicit TripsByDay(std::span<const TReconTripPreview> byDeparture) : trips_(byDeparture) {
        for (const TReconTripPreview& trip : trips_)
            latestArrival_.push_back(latestArrival_.empty() ? trip.Arrival.date()
                                                            : std::max(latestArrival_.back(), trip.Arrival.date()));
    }

    /// The first trip that lies on the day and is accepted.
    const TReconTripPreview* find(QDate day, auto accepts) const {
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
    return trip.OdoStart <= reading && reading <= trip.OdoEnd;
}

bool AnchorInsideTrip(const TReconAnchor& anchor, const TripsByDay& trips) {
    return anchor.isStop() &&
           trips.find(anchor.day(), [&](const TReconTripPreview& trip) { return Covers(trip, anchor.OdoStart); });
}

void AddError(TReconAnchor& anchor, const QString& text) {
    anchor.ErrorText += anchor.HasError() ? '\n' + text : text;
}

void Report(AnchorChain& chain, TReconAnchor& anchor, const QString& text) {
    AddError(anchor, text);
    chain.Messages << text;
}

QString NegativeDeltaText(QDate day, int earlier, int later) {
    return lng::Dialogs("dlgReconNegativeDelta").format(FormatDate(day), earlier, later, qint64(later) - earlier);
}

void CheckPeriod(AnchorChain& chain) {
    const TReconConfig& config = chain.Config;
    if (config.DateTo > config.Today)
        chain.Messages << lng::Dialogs("dlgRefFutureDate");
    if (chain.Dates.isBeforePurchase(config.DateFrom))
        chain.Messages << lng::Dialogs("dlgVehicleBeforeBuyDate")
                              .format(FormatDate(config.DateFrom), FormatDate(chain.Dates.purchased));
    if (chain.Dates.isAfterDecommissioning(config.DateTo))
        chain.Messages << lng::Dialogs("dlgVehicleAfterDecommissionDate")
                              .format(FormatDate(config.DateTo), FormatDate(chain.Dates.decommissioned));
}

QString EndCollisionText(const AnchorChain& chain) {
    const auto& next = chain.NextOdometer;
    if (!next || next->reading >= chain.Config.EndOdometer)
        return {};
    return lng::Dialogs("dlgReconEndOdoCollision")
        .format(chain.Config.EndOdometer, next->reading, FormatDate(next->day));
}

void CheckLink(AnchorChain& chain, const TReconAnchor& previous, TReconAnchor& anchor) {
    anchor.DeltaKm = ClampToInt(qint64(anchor.OdoStart) - previous.OdoEnd);
    if (anchor.DeltaKm < 0)
        Report(chain, anchor, NegativeDeltaText(anchor.day(), previous.OdoEnd, anchor.OdoStart));
    if (anchor.day() < previous.DateEnd.date())
        Report(chain, anchor,
               lng::Dialogs("dlgReconDateOrderError")
                   .format(FormatDate(previous.DateEnd.date()), FormatDate(anchor.day())));
}

// A stop on a day that a trip takes up entirely must lie within that trip's readings, and this one does not.
void CheckStopOutsideTrip(AnchorChain& chain, TReconAnchor& stop, const TripsByDay& trips) {
    const TReconTripPreview* trip = trips.find(stop.day(), [&](const TReconTripPreview& candidate) {
        const auto exchangedMeanwhile = [&](const TVymenaTachoVstup& exchange) {
            return candidate.liesOn(exchange.Datum);
        };
        return candidate.day() < stop.day() && stop.day() < candidate.Arrival.date() &&
               std::ranges::none_of(chain.ExchangeInputs, exchangedMeanwhile);
    });
    if (!trip)
        return;
    if (stop.OdoStart < trip->OdoStart) {
        stop.DeltaKm = stop.OdoStart - trip->OdoStart;
        Report(chain, stop, NegativeDeltaText(stop.day(), trip->OdoStart, stop.OdoStart));
    } else {
        stop.DeltaKm = trip->OdoEnd - stop.OdoStart;
        Report(chain, stop, NegativeDeltaText(trip->Arrival.date(), stop.OdoStart, trip->OdoEnd));
    }
}

void CheckChain(AnchorChain& chain, const std::vector<int>& links) {
    const TripsByDay trips(chain.ExistingTrips);
    const TReconAnchor* previous = nullptr;
    for (const int index : links) {
        TReconAnchor& anchor = chain.Anchors[index];
        if (anchor.Kind != AnchorKind::OdometerExchange && anchor.OdoEnd < anchor.OdoStart)
            Report(chain, anchor, FormatText("%d -> %d", anchor.OdoStart, anchor.OdoEnd));
        if (previous)
            CheckLink(chain, *previous, anchor);
        if (anchor.isStop() && !anchor.HasError())
            CheckStopOutsideTrip(chain, anchor, trips);
        previous = &anchor;
    }
}

// The stops of a trip over several days are no links of the chain, but must still rise from day to day.
void CheckStopsOfLongTrips(AnchorChain& chain) {
    std::vector<TReconAnchor*> readings;
    for (TReconAnchor& anchor : chain.Anchors) {
        if (anchor.Checked && (anchor.isStop() || anchor.Kind == AnchorKind::OdometerExchange))
            readings.push_back(&anchor);
    }
    for (const TReconTripPreview& trip : chain.ExistingTrips) {
        if (trip.day() >= trip.Arrival.date())
            continue;
        const TReconAnchor* previous = nullptr;
        auto next = std::ranges::lower_bound(readings, trip.day(), std::less{}, &TReconAnchor::day);
        for (; next != readings.end() && trip.liesOn((*next)->day()); ++next) {
            TReconAnchor& anchor = **next;
            if (anchor.isStop() && !Covers(trip, anchor.OdoStart))
                continue;
            if (anchor.isStop() && previous && anchor.OdoStart < previous->OdoEnd) {
                anchor.DeltaKm = anchor.OdoStart - previous->OdoEnd;
                if (!anchor.HasError())
                    Report(chain, anchor, NegativeDeltaText(anchor.day(), previous->OdoEnd, anchor.OdoStart));
            }
            previous = &anchor;
        }
    }
}

bool TouchesWinter(QDate from, QDate to) {
    for (QDate day = from; day < to; day = day.addDays(WinterProbeDays)) {
        if (IsWinter(day))
            return true;
    }
    return IsWinter(to);
}

/// Empty for a plausible consumption.
QString ConsumptionWarning(const TReconConfig& config, double measured, bool inWinter) {
    const bool slovak = config.Country == Jurisdiction::SK;
    const int upperDeviation = slovak ? std::min(config.DeviationPct, SlovakDeviationPct) : config.DeviationPct;
    const double surcharge = !slovak && inWinter ? config.WinterSurchargePct : 0;
    const double rated = config.RatedConsumption;
    const bool tooLow = measured < ConsumptionOutOfBand(measured, rated, config.DeviationPct, 0).minAllowed;
    const bool tooHigh = measured > ConsumptionOutOfBand(measured, rated, upperDeviation, surcharge).maxAllowed;
    if (!tooLow && !tooHigh)
        return {};
    return lng::Dialogs("dlgReconSuspConsumption")
        .format(FormatFixed(measured, 2), FormatFixed(rated, 2), tooLow ? config.DeviationPct : upperDeviation);
}

/// What has been driven and refuelled since a full tank.
struct FullTankSpan {
    QDate since;
    qint64 base = 0; ///< The full tank's reading, on the present odometer.
    double litres = 0;
};

void CheckSpan(AnchorChain& chain, const FullTankSpan& span, int endAnchor) {
    const TReconAnchor& refuelling = chain.Anchors[endAnchor];
    const qint64 km = refuelling.OdoStart - span.base;
    const auto gap = std::ranges::lower_bound(chain.Gaps, endAnchor, {}, &TReconGapSegment::ToAnchor);
    if (!IsTellingSpan(ClampToInt(km), span.litres) || gap == chain.Gaps.end() || gap->ToAnchor != endAnchor)
        return;
    const double measured = span.litres / static_cast<double>(km) * 100;
    gap->FuelWarningText = ConsumptionWarning(chain.Config, measured, TouchesWinter(span.since, refuelling.day()));
    gap->MeasuredConsumption = gap->FuelWarning() ? measured : 0;
}

} // namespace

std::vector<int> ChainLinks(const AnchorChain& chain) {
    const TripsByDay trips(chain.ExistingTrips);
    std::vector<int> links;
    for (int index = 0; index < std::ssize(chain.Anchors); ++index) {
        const TReconAnchor& anchor = chain.Anchors[index];
        if (anchor.Checked && !AnchorInsideTrip(anchor, trips))
            links.push_back(index);
    }
    return links;
}

void ValidateAnchors(AnchorChain& chain, const std::vector<int>& links) {
    chain.Messages.clear();
    if (chain.Anchors.empty())
        return;
    for (TReconAnchor& anchor : chain.Anchors) {
        anchor.DeltaKm = 0;
        anchor.ErrorText.clear();
    }

    if (!chain.Config.AllowFutureDates)
        CheckPeriod(chain);
    const QString collision = EndCollisionText(chain);
    if (!collision.isEmpty())
        chain.Messages << collision;
    CheckChain(chain, links);
    CheckStopsOfLongTrips(chain);
    if (!collision.isEmpty())
        AddError(chain.Anchors.back(), collision);
}

void CheckConsumption(AnchorChain& chain) {
    if (chain.Config.RatedConsumption <= 0)
        return;
    std::optional<FullTankSpan> span;
    for (int index = 0; index < std::ssize(chain.Anchors); ++index) {
        const TReconAnchor& anchor = chain.Anchors[index];
        if (anchor.Kind == AnchorKind::OdometerExchange && span)
            span->base += qint64(anchor.OdoEnd) - anchor.OdoStart;
        if (anchor.Kind != AnchorKind::Refuelling)
            continue;
        if (span)
            span->litres += anchor.Litres;
        if (!anchor.FullTank || (span && anchor.OdoStart <= span->base))
            continue;
        if (span)
            CheckSpan(chain, *span, index);
        span = FullTankSpan{anchor.day(), anchor.OdoStart};
    }
}

} // namespace karvon
