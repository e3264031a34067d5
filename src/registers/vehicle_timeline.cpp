#include "registers/vehicle_timeline.h"

#include "foundation/db/transaction.h"

#include <algorithm>

namespace karvon {
namespace {

/// How the view names each kind, in the order of `EventKind`.
constexpr const char* StoredKinds[] = {"TANKOVANI", "JIZDA", "VYDAJ", "PRIJEM", "OPRAVA", "SERVIS", "PNEU", "TACHO"};

} // namespace

std::vector<TDashboardZaznam> LoadTimeline(db::Transaction& transaction, int vehicleId, QDate since) {
    const QString sql = "SELECT typ_udalosti, zaznam_id, datum, popis, castka, tachometr FROM V_TIMELINE "
                        "WHERE vozidlo_id = :aid";
    std::vector<TDashboardZaznam> events;
    transaction.forEach(since.isValid() ? sql + " AND datum >= :od_data" : sql,
                        {{"aid", vehicleId}, {"od_data", since}}, [&](const db::Row& row) {
                            const QString type = row.text(0).trimmed();
                            const auto kind = std::ranges::find(StoredKinds, type);
                            if (kind != std::end(StoredKinds))
                                events.push_back({static_cast<EventKind>(kind - StoredKinds), row.integer(1),
                                                  row.date(2), row.text(3), row.optional<double>(4),
                                                  row.optional<int>(5)});
                        });
    std::ranges::stable_sort(events, std::greater(), [](const TDashboardZaznam& event) {
        return std::tuple(event.Datum, event.Tachometr, event.ZaznamId);
    });
    return events;
}

} // namespace karvon
