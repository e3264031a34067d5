#pragma once

#include "report/row_groups.h"
#include "shell/dashboard/event_kind.h"

#include <optional>

namespace karvon {

namespace db {
class Transaction;
}

/// One event of a vehicle's timeline.
struct TDashboardZaznam {
    EventKind Typ = EventKind::Refuelling;
    int ZaznamId = 0;
    QDate Datum;
    QString Popis; ///< As the view stores it; `DescribeEvent` makes it readable.
    std::optional<double> Castka;
    std::optional<int> Tachometr;
};

/// The events from a day on, or with an invalid day all of them; the newest first.
std::vector<TDashboardZaznam> LoadTimeline(db::Transaction& transaction, int vehicleId, QDate since);

QString EventKindName(EventKind kind);
QString DescribeEvent(const TDashboardZaznam& event);

/// In kilometres; 0 for anything but a trip.
int TripDistance(const TDashboardZaznam& event);

/// A heading for each kind that has events, numbered by its `EventKind`.
std::vector<RowGroup> GroupByKind(const std::vector<TDashboardZaznam>& events);

} // namespace karvon
