/*
 * Splits a vehicle's driven kilometres by the kind of tyre, walking its dated odometer readings in
 * order. The constructor gathers tyre changes, other readings and odometer exchanges, `addTrips`
 * may add more, and `computeTyreUsage` sorts them and adds up. Whether there are changes must be
 * asked before trips are added, since trips fill the same list.
 */
#include "statistics/tyre_usage.h"

#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

struct TyreFigures {
    int TStatPneuVernost::*changes;
    double TStatPneuVernost::*kilometres;
};

/// By `pneu.typ_pneu`; an unknown code counts as the first.
constexpr TyreFigures FiguresByKind[]{
    {&TStatPneuVernost::universalChanges, &TStatPneuVernost::universalKm},
    {&TStatPneuVernost::summerChanges, &TStatPneuVernost::summerKm},
    {&TStatPneuVernost::winterChanges, &TStatPneuVernost::winterKm},
};

const TyreFigures& FiguresOf(int tyreKind) {
    return FiguresByKind[tyreKind >= 0 && tyreKind < std::ssize(FiguresByKind) ? tyreKind : 0];
}

} // namespace

TyreTimeline::TyreTimeline(db::Transaction& tx, int vehicleId, std::span<const TVymenaTachoVstup> exchanges,
                           const std::vector<TCarEvent>* refuellings)
    : exchanges_(exchanges) {
    const db::Parameters vehicle{{"aid", vehicleId}};
    // The order by id decides between changes equal in day and reading: the later sort is stable,
    // so the highest id stays mounted.
    tx.forEach("SELECT datum, tachometr, typ_pneu FROM pneu WHERE aid = :aid ORDER BY id", vehicle,
               [&](const db::Row& row) {
                   add({row.date(0), row.integer(1)}, EventKind::TyreChange, row.integer(2));
               });
    if (isEmpty())
        return;
    const auto addReading = [&](const db::Row& row) { add({row.date(0), row.integer(1)}); };
    if (refuellings) {
        for (const TCarEvent& refuelling : *refuellings)
            add({refuelling.date, refuelling.odometer});
    } else {
        tx.forEach("SELECT datum, tachometr FROM tankovani WHERE aid = :aid", vehicle, addReading);
    }
    tx.forEach("SELECT datum, tachometr FROM historie_servis WHERE aid = :aid", vehicle, addReading);
    for (const auto& [day, oldReading, newReading] : exchanges) {
        if (IsRealDate(day))
            events_.push_back({day, SameDayOrder::Exchange, oldReading, EventKind::Exchange, 0, newReading});
    }
}

void TyreTimeline::add(DatedReading at, EventKind kind, int tyreKind) {
    // A tyre change without a reading is kept, as it still decides what is mounted; a plain
    // reading must be above 0.
    if (IsRealDate(at.day) && (at.reading > 0 || kind == EventKind::TyreChange))
        events_.push_back({at.day, SameDayOrderOf(exchanges_, at.day, at.reading), at.reading, kind, tyreKind});
}

void TyreTimeline::addTrips(const std::vector<Trip>& trips) {
    for (const Trip& trip : trips) {
        add(trip.start);
        add(trip.end);
    }
}

void TyreTimeline::computeTyreUsage(const TStatParams& params, TStatPneuVernost& usage) {
    // The side of an exchange comes before the odometer, since a new odometer may show less than
    // the old one did the same day.
    std::ranges::stable_sort(events_, std::less{}, [](const TPneuEvent& event) {
        return std::tuple(event.date.toJulianDay(), event.side, event.odometer, event.kind);
    });
    const TyreFigures* mounted = nullptr;
    std::optional<double> lastReading;
    for (const TPneuEvent& event : events_) {
        if (event.kind == EventKind::Exchange) {
            // Moves the last reading onto the new odometer's scale. With 99900 read last, 100000
            // on the old one and 50 on the new, it becomes -50, so a next reading of 120 gives 170
            // km.
            if (lastReading)
                *lastReading += double(event.newReading) - event.odometer;
            continue;
        }
        // Events outside the period add nothing, yet still set the tyres and the last reading for
        // those that follow.
        const bool counts = params.inPeriod(event.date);
        if (counts && mounted && lastReading)
            usage.*mounted->kilometres += std::max(0.0, event.odometer - *lastReading);
        // Comes after the kilometres are added, so the distance up to a change goes to the old
        // tyres.
        if (event.kind == EventKind::TyreChange) {
            mounted = &FiguresOf(event.tyreKind);
            usage.*mounted->changes += counts;
            usage.tyreChanges += counts;
        }
        if (event.odometer > 0)
            lastReading = event.odometer;
    }
}

} // namespace karvon::stats
