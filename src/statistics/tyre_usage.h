#pragma once

#include "statistics/records.h"

namespace karvon::stats {

/// A vehicle's tyre changes among its odometer readings. The kilometres between two readings belong to the tyres that
/// were mounted at the earlier one, and to the period in which the later one lies.
class TyreTimeline {
public:
    /// Reads the changes, and when there are any the readings of services and those of refuellings, unless the
    /// caller has read the refuellings already.
    TyreTimeline(db::Transaction& tx, int vehicleId, std::span<const TVymenaTachoVstup> exchanges,
                 const std::vector<TCarEvent>* refuellings = nullptr);

    /// Without a change there is nothing to work out.
    bool isEmpty() const { return events_.empty(); }

    /// To be given the trips of the whole history, or for a period those that depart in it and those that
    /// `LoadTripsAroundPeriod` reads.
    void addTrips(const std::vector<Trip>& trips);

    void computeTyreUsage(const TStatParams& params, TStatPneuVernost& usage);

private:
    enum class EventKind { Reading, Exchange, TyreChange };

    struct TPneuEvent {
        QDate date;
        SameDayOrder side = SameDayOrder::BeforeExchange;
        int odometer = 0; ///< Of an exchange, the old reading.
        EventKind kind = EventKind::Reading;
        int tyreKind = 0;
        int newReading = 0;
    };

    void add(DatedReading at, EventKind kind = EventKind::Reading, int tyreKind = 0);

    std::span<const TVymenaTachoVstup> exchanges_;
    std::vector<TPneuEvent> events_;
};

} // namespace karvon::stats
