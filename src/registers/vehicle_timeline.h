#pragma once

#include "registers/event_kind.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace karvon {

namespace db {
class Transaction;
}

/// One event of a vehicle's timeline.
struct TDashboardZaznam {
    EventKind typ = EventKind::Refuelling;
    int zaznamId = 0;
    QDate datum;
    QString popis; ///< As the view stores it; `DescribeEvent` makes it readable.
    std::optional<double> castka;
    std::optional<int> tachometr;
};

/// The events from a day on, or with an invalid day all of them; the newest first.
std::vector<TDashboardZaznam> LoadTimeline(db::Transaction& transaction, int vehicleId, QDate since);

/// The events to read again: of each kind named, those of the records listed or, with no list, all of them.
using TimelineChange = std::map<EventKind, std::optional<std::vector<int>>>;

/// Brings events that `LoadTimeline` gave up to date, so that they equal what it would give now.
void UpdateTimeline(db::Transaction& transaction, int vehicleId, QDate since, const TimelineChange& change,
                    std::vector<TDashboardZaznam>& events);

} // namespace karvon
