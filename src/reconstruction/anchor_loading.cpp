#include "reconstruction/anchor_loading.h"

#include "foundation/common/clock.h"
#include "reconstruction/period_odometers.h"

namespace karvon {
namespace {

DateRange PeriodOf(const TReconConfig& config) {
    return {config.DateFrom, config.DateTo};
}

void LoadConsumptionInputs(AnchorChain& chain, const VehicleRecords& records) {
    chain.ExchangeInputs = records.history.exchanges;
    for (const TCarEvent& refuelling : records.history.refuellings)
        chain.RefuelInputs.push_back({refuelling.Id, refuelling.Date, refuelling.Odometer});
    const double measured = CalculateConsumption(records.history).AverageConsumption;
    chain.Config.RatedConsumption = measured > 0 ? measured : records.fuel.statedConsumption;
    chain.Config.WinterSurchargePct = records.fuel.winterSurcharge;
}

TReconAnchor AnchorOf(const TReconTripPreview& trip) {
    return {.Kind = AnchorKind::ExistingTrip,
            .SourceId = trip.TripId,
            .Date = trip.Departure,
            .DateEnd = trip.Arrival,
            .OdoStart = trip.OdoStart,
            .OdoEnd = trip.OdoEnd,
            .Description = trip.FromPlace.trimmed() + QLatin1String(" -> ") + trip.ToPlace.trimmed()};
}

// A trip that crosses an end of the period is no anchor; it moves that end.
void AddTrips(AnchorChain& chain, std::vector<TReconTripPreview> trips) {
    TReconConfig& config = chain.Config;
    std::erase_if(trips, [&](const TReconTripPreview& trip) {
        return trip.day() > config.DateTo || trip.Arrival.date() < config.DateFrom;
    });
    chain.Anchors.reserve(chain.Anchors.size() + trips.size());
    for (const TReconTripPreview& trip : trips) {
        const bool startsBefore = trip.day() < config.DateFrom;
        const bool endsAfter = trip.Arrival.date() > config.DateTo;
        if (startsBefore && endsAfter) {
            chain.PeriodCovered = true;
        } else if (startsBefore) {
            config.StartOdometer = std::max(config.StartOdometer, trip.OdoEnd);
            chain.StartAnchorDate = std::max(chain.StartAnchorDate, trip.Arrival);
        } else if (!endsAfter) {
            chain.Anchors.push_back(AnchorOf(trip));
        } else if (!chain.EndTrip) {
            chain.EndTrip = trip;
        }
    }
    chain.ExistingTrips = std::move(trips);
}

bool FitsPeriod(const TReconAnchor& anchor, const TReconConfig& config,
                const std::optional<TVymenaTachoVstup>& exchange) {
    const int reading = anchor.OdoStart;
    if (!exchange)
        return config.StartOdometer <= reading && reading <= config.EndOdometer;
    const bool fitsOld =
        reading >= config.StartOdometer && (exchange->TachoStare <= 0 || reading <= exchange->TachoStare);
    const bool fitsNew = exchange->TachoNove <= reading && reading <= config.EndOdometer;
    return (anchor.day() <= exchange->Datum && fitsOld) || (anchor.day() >= exchange->Datum && fitsNew);
}

void AddAnchors(AnchorChain& chain, VehicleRecords records) {
    const DateRange period = PeriodOf(chain.Config);
    const auto addReadings = [&](auto accepts) {
        for (const TReconAnchor& anchor : records.readings) {
            if (accepts(anchor.Kind) && period.contains(anchor.day()))
                chain.Anchors.push_back(anchor);
        }
    };
    // The order of adding decides between anchors that agree in day and reading.
    chain.Anchors.push_back({.Kind = AnchorKind::Start});
    addReadings([](AnchorKind kind) { return kind == AnchorKind::Refuelling; });
    AddTrips(chain, std::move(records.trips));
    addReadings([](AnchorKind kind) { return kind != AnchorKind::Refuelling; });
    chain.Anchors.push_back({.Kind = AnchorKind::End});

    // These two hold the reading at which they are due, which need not have been reached on their day.
    const auto exchange = ExchangeWithin(records, period);
    for (TReconAnchor& anchor : chain.Anchors) {
        if (anchor.Kind == AnchorKind::Inspection || anchor.Kind == AnchorKind::Maintenance)
            anchor.Checked = FitsPeriod(anchor, chain.Config, exchange);
    }
}

} // namespace

AnchorChain LoadAnchors(db::Transaction& transaction, const TReconConfig& asked) {
    if (asked.VehicleId <= 0)
        return {.Config = asked};
    return AnchorsFrom(LoadVehicleRecords(transaction, asked.VehicleId), asked);
}

AnchorChain AnchorsFrom(VehicleRecords records, const TReconConfig& asked) {
    AnchorChain chain{.Config = asked};
    TReconConfig& config = chain.Config;
    if (!config.AllowFutureDates)
        config.DateTo = std::min(config.DateTo, config.Today);
    chain.Dates = records.dates;
    config.VehicleType = records.vehicleType;
    LoadConsumptionInputs(chain, records);

    const DateRange period = PeriodOf(config);
    config.StartOdometer = FindStartOdometer(records, period, !config.AllowFutureDates);
    config.EndOdometer = FindEndOdometer(records, period, config.StartOdometer);
    chain.NextOdometer = FindNextOdometer(records, period);
    chain.StartAnchorDate = WallTime(period.from);

    chain.HistoryRoutes = TemplatesFromHistory(records.trips);
    if (!chain.HistoryRoutes.empty())
        config.HomeBase = chain.HistoryRoutes.front().FromPlace;

    AddAnchors(chain, std::move(records));
    RecalculateGaps(chain);
    return chain;
}

} // namespace karvon
