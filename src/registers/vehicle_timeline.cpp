#include "registers/vehicle_timeline.h"

#include "foundation/db/schema.h"
#include "foundation/db/transaction.h"

#include <QSet>

#include <algorithm>

namespace karvon {
namespace {

/// How the view names each kind, in the order of `EventKind`.
constexpr const char* StoredKinds[] = {"TANKOVANI", "JIZDA", "VYDAJ", "PRIJEM", "OPRAVA", "SERVIS", "PNEU", "TACHO"};

/// More ids than this are read with all events of their kind.
constexpr std::size_t MostIdsToRead = 200;

/// Newest first. The kind settles what the rest leaves open, so that an updated timeline keeps the order of a loaded
/// one.
auto OrderKey(const TDashboardZaznam& event) {
    return std::tuple(event.datum, event.tachometr, event.zaznamId, -static_cast<int>(event.typ));
}

/// From the view, or from the table of one kind.
void ReadEvents(db::Transaction& transaction, const QString& from, QString where, db::Parameters parameters,
                QDate since, std::vector<TDashboardZaznam>& events) {
    if (since.isValid()) {
        where += " AND datum >= :od_data";
        parameters.push_back({"od_data", since});
    }
    transaction.forEach("SELECT typ_udalosti, zaznam_id, datum, popis, castka, tachometr FROM " + from +
                            " WHERE vozidlo_id = :aid" + where,
                        parameters, [&](const db::Row& row) {
                            const QString type = row.text(0).trimmed();
                            const auto kind = std::ranges::find(StoredKinds, type);
                            if (kind != std::end(StoredKinds))
                                events.push_back({static_cast<EventKind>(kind - StoredKinds), row.integer(1),
                                                  row.date(2), row.text(3), row.optional<double>(4),
                                                  row.optional<int>(5)});
                        });
}

} // namespace

std::vector<TDashboardZaznam> LoadTimeline(db::Transaction& transaction, int vehicleId, QDate since) {
    std::vector<TDashboardZaznam> events;
    ReadEvents(transaction, "V_TIMELINE", {}, {{"aid", vehicleId}}, since, events);
    std::ranges::sort(events, std::greater(), OrderKey);
    return events;
}

void UpdateTimeline(db::Transaction& transaction, int vehicleId, QDate since, const TimelineChange& change,
                    std::vector<TDashboardZaznam>& events) {
    for (const auto& [kind, listed] : change) {
        const bool all = !listed || listed->size() > MostIdsToRead;
        if (!all && listed->empty())
            continue;
        const QSet<int> ids = all ? QSet<int>() : QSet<int>(listed->begin(), listed->end());
        std::erase_if(events, [&](const TDashboardZaznam& event) {
            return event.typ == kind && (all || ids.contains(event.zaznamId));
        });
        db::Parameters parameters{{"aid", vehicleId}};
        const QString where = all ? QString() : " AND " + db::IdsIn("zaznam_id", *listed, parameters);
        ReadEvents(transaction, db::TimelineEventsOf(static_cast<int>(kind)), where, std::move(parameters), since,
                   events);
    }
    std::ranges::sort(events, std::greater(), OrderKey);
}

} // namespace karvon
