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
    {&TStatPneuVernost::UniversalChanges, &TStatPneuVernost::UniversalKm},
    {&TStatPneuVernost::SummerChanges, &TStatPneuVernost::SummerKm},
    {&TStatPneuVernost::WinterChanges, &TStatPneuVernost::WinterKm},
};

const TyreFigures& FiguresOf(int tyreKind) {
    return FiguresByKind[tyreKind >= 0 && tyreKind < std::ssize(FiguresByKind) ? tyreKind : 0];
}

} // namespace

TyreTimeline::TyreTimeline(db::Transaction& tx, int vehicleId, std::span<const TVymenaTachoVstup> exchanges,
                           const std::vector<TCarEvent>* refuellings)
    : exchanges_(exchanges) {
    const db::Parameters vehicle{{"aid", vehicleId}};
    tx.forEach("SELECT datum, tachometr, typ_pneu FROM pneu WHERE aid = :aid ORDER BY id", vehicle,
               [&](const db::Row& row) {
                   add({row.date(0), row.integer(1)}, EventKind::TyreChange, row.integer(2));
               });
    if (isEmpty())
        return;
    const auto addReading = [&](const db::Row& row) { add({row.date(0), row.integer(1)}); };
    if (refuellings) {
        for (const TCarEvent& refuelling : *refuellings)
            add({refuelling.Date, refuelling.Odometer});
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
    if (IsRealDate(at.day) && (at.reading > 0 || kind == EventKind::TyreChange))
        events_.push_back({at.day, SameDayOrderOf(exchanges_, at.day, at.reading), at.reading, kind, tyreKind});
}

void TyreTimeline::addTrips(const std::vector<Trip>& trips) {
    for (const Trip& trip : trips) {
        add(trip.start);
        add(trip.end);
    }
}

void TyreTimeline::ComputeTyreUsage(const TStatParams& params, TStatPneuVernost& usage) {
    std::ranges::stable_sort(events_, std::less{}, [](const TPneuEvent& event) {
        return std::tuple(event.Date.toJulianDay(), event.Side, event.Odometer, event.Kind);
    });
    const TyreFigures* mounted = nullptr;
    std::optional<double> lastReading;
    for (const TPneuEvent& event : events_) {
        if (event.Kind == EventKind::Exchange) {
            if (lastReading)
                *lastReading += double(event.NewReading) - event.Odometer;
            continue;
        }
        const bool counts = params.InPeriod(event.Date);
        if (counts && mounted && lastReading)
            usage.*mounted->kilometres += std::max(0.0, event.Odometer - *lastReading);
        if (event.Kind == EventKind::TyreChange) {
            mounted = &FiguresOf(event.TyreKind);
            usage.*mounted->changes += counts;
            usage.TyreChanges += counts;
        }
        if (event.Odometer > 0)
            lastReading = event.Odometer;
    }
}

} // namespace karvon::stats
