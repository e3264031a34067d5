/*
 * Builds a complete anchor chain from a vehicle's records and the settings asked for. AnchorsFrom
 * first settles the period, then the odometers at its ends and the route history, then adds the
 * anchors and hands the chain to RecalculateGaps. The configuration inside the chain is filled in
 * along the way and read again by later steps, so their order matters. The records are passed by
 * value and their trips are moved out near the end, after the history has been drawn from them.
 */
#include "reconstruction/anchor_loading.h"

#include "foundation/common/clock.h"
#include "reconstruction/period_odometers.h"

namespace karvon {
namespace {

DateRange PeriodOf(const TReconConfig& config) {
    return {config.dateFrom, config.dateTo};
}

void LoadConsumptionInputs(AnchorChain& chain, const VehicleRecords& records) {
    chain.exchangeInputs = records.history.exchanges;
    for (const TCarEvent& refuelling : records.history.refuellings)
        chain.refuelInputs.push_back({refuelling.id, refuelling.date, refuelling.odometer});
    const double measured = CalculateConsumption(records.history).averageConsumption;
    // Without a measured average the stated figure is taken. If that is not positive either,
    // CheckConsumption does nothing.
    chain.config.ratedConsumption = measured > 0 ? measured : records.fuel.statedConsumption;
    chain.config.winterSurchargePct = records.fuel.winterSurcharge;
}

// The planner uses sourceId to find the trip again among the existing ones and read its place of
// departure.
TReconAnchor AnchorOf(const TReconTripPreview& trip) {
    return {.kind = AnchorKind::ExistingTrip,
            .sourceId = trip.tripId,
            .date = trip.departure,
            .dateEnd = trip.arrival,
            .odoStart = trip.odoStart,
            .odoEnd = trip.odoEnd,
            .description = trip.fromPlace.trimmed() + QLatin1String(" -> ") + trip.toPlace.trimmed()};
}

// A trip that crosses an end of the period is no anchor; it moves that end.
void AddTrips(AnchorChain& chain, std::vector<TReconTripPreview> trips) {
    TReconConfig& config = chain.config;
    // Trips wholly outside the period go; those that touch it by a single day stay, including the
    // ones that cross an end.
    std::erase_if(trips, [&](const TReconTripPreview& trip) {
        return trip.day() > config.dateTo || trip.arrival.date() < config.dateFrom;
    });
    chain.anchors.reserve(chain.anchors.size() + trips.size());
    for (const TReconTripPreview& trip : trips) {
        const bool startsBefore = trip.day() < config.dateFrom;
        const bool endsAfter = trip.arrival.date() > config.dateTo;
        // RecalculateGaps then leaves the list of gaps empty.
        if (startsBefore && endsAfter) {
            chain.periodCovered = true;
        } else if (startsBefore) {
            // Several trips may cross the start, so the highest reading and the latest arrival
            // win. For a period from 1 May with a start of 10 000, a trip from 30 April to 2 May
            // that ends at 10 400 moves the start to 10 400 on 2 May.
            config.startOdometer = std::max(config.startOdometer, trip.odoEnd);
            chain.startAnchorDate = std::max(chain.startAnchorDate, trip.arrival);
        } else if (!endsAfter) {
            chain.anchors.push_back(AnchorOf(trip));
        } else if (!chain.endTrip) {
            // Later trips that also cross the end are ignored here: FindGaps cuts at the first
            // one.
            chain.endTrip = trip;
        }
    }
    chain.existingTrips = std::move(trips);
}

// Without an exchange the reading must lie between the period's odometers, ends included. With
// one, the day selects the odometer, and on the day of the exchange either may fit. For a start of
// 90 000, an exchange from 95 000 to 10 on 15 May and an end of 4000, a reading of 3000 fits on 20
// May but not on 10 May.
bool FitsPeriod(const TReconAnchor& anchor, const TReconConfig& config,
                const std::optional<TVymenaTachoVstup>& exchange) {
    const int reading = anchor.odoStart;
    if (!exchange)
        return config.startOdometer <= reading && reading <= config.endOdometer;
    // An old reading of zero or less sets no upper limit.
    const bool fitsOld =
        reading >= config.startOdometer && (exchange->tachoStare <= 0 || reading <= exchange->tachoStare);
    const bool fitsNew = exchange->tachoNove <= reading && reading <= config.endOdometer;
    return (anchor.day() <= exchange->datum && fitsOld) || (anchor.day() >= exchange->datum && fitsNew);
}

void AddAnchors(AnchorChain& chain, VehicleRecords records) {
    const DateRange period = PeriodOf(chain.config);
    const auto addReadings = [&](auto accepts) {
        for (const TReconAnchor& anchor : records.readings) {
            if (accepts(anchor.kind) && period.contains(anchor.day()))
                chain.anchors.push_back(anchor);
        }
    };
    // The order of adding decides between anchors that agree in day and reading.
    chain.anchors.push_back({.kind = AnchorKind::Start});
    addReadings([](AnchorKind kind) { return kind == AnchorKind::Refuelling; });
    AddTrips(chain, std::move(records.trips));
    addReadings([](AnchorKind kind) { return kind != AnchorKind::Refuelling; });
    // Start and end are added without values; UpdateBoundaryAnchors fills them in before the
    // sorting.
    chain.anchors.push_back({.kind = AnchorKind::End});

    // These two hold the reading at which they are due, which need not have been reached on their day.
    const auto exchange = ExchangeWithin(records, period);
    // Has to follow AddTrips, which may have raised the start odometer that the readings are
    // compared with. An anchor that does not fit stays in the list, but unchecked, and so is no
    // link.
    for (TReconAnchor& anchor : chain.anchors) {
        if (anchor.kind == AnchorKind::Inspection || anchor.kind == AnchorKind::Maintenance)
            anchor.checked = FitsPeriod(anchor, chain.config, exchange);
    }
}

} // namespace

AnchorChain LoadAnchors(db::Transaction& transaction, const TReconConfig& asked) {
    // Without a vehicle the chain holds just the settings; nothing is loaded or checked.
    if (asked.vehicleId <= 0)
        return {.config = asked};
    return AnchorsFrom(LoadVehicleRecords(transaction, asked.vehicleId), asked);
}

AnchorChain AnchorsFrom(VehicleRecords records, const TReconConfig& asked) {
    AnchorChain chain{.config = asked};
    TReconConfig& config = chain.config;
    // Comes before the period is formed, so that all searches below use the shortened one: asked
    // until the 31st on the 20th, it ends on the 20th.
    if (!config.allowFutureDates)
        config.dateTo = std::min(config.dateTo, config.today);
    chain.dates = records.dates;
    config.vehicleType = records.vehicleType;
    LoadConsumptionInputs(chain, records);

    const DateRange period = PeriodOf(config);
    config.startOdometer = FindStartOdometer(records, period, !config.allowFutureDates);
    config.endOdometer = FindEndOdometer(records, period, config.startOdometer);
    chain.nextOdometer = FindNextOdometer(records, period);
    // The default that AddTrips may move to a later arrival.
    chain.startAnchorDate = WallTime(period.from);

    // Uses the trips of all years, so it must run before AddAnchors takes them and drops those
    // outside the period.
    chain.historyRoutes = TemplatesFromHistory(records.trips);
    if (!chain.historyRoutes.empty())
        config.homeBase = chain.historyRoutes.front().fromPlace;

    AddAnchors(chain, std::move(records));
    RecalculateGaps(chain);
    return chain;
}

} // namespace karvon
