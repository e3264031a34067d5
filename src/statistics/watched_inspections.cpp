/*
 * Loads the inspections marked for the statistics and works out the days and kilometres left until
 * each, along with its state. The query sets the order, and the loop keeps it while dropping
 * inspections of vehicles that were not asked for. An inspection may be due by date, by odometer
 * or by both.
 */
#include "statistics/watched_inspections.h"

#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/vehicle_rules/odometer.h"
#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

TStatProhlidkaItem ReadInspection(const db::Row& row) {
    TStatProhlidkaItem item{.id = row.integer("id"),
                            .vehicleId = row.integer("aid"),
                            .description = row.text("popis").trimmed(),
                            .dueOdometer = std::max(0, row.integer("tachometr"))};
    item.hasKm = item.dueOdometer > 0;
    item.hasDate = IsRealDate(row.date("datum"));
    if (item.hasDate) {
        item.dueDate = row.date("datum");
        item.daysLeft = ClampToInt(Today().daysTo(item.dueDate));
    }
    return item;
}

InspectionState StateOf(const TStatProhlidkaItem& item, const TStatParams& params) {
    // Either limit is enough, and the limit itself counts: with a warning at 1000 km, 1000 km left
    // is already due.
    const bool due = (item.hasDate && item.daysLeft <= params.inspectionWarnDays) ||
                     (item.hasKm && item.kmLeft <= params.inspectionWarnKm);
    if (!due)
        return InspectionState::NotDue;
    return item.vehicleId == params.vehicleId ? InspectionState::Due : InspectionState::DueOnOtherVehicle;
}

} // namespace

std::vector<TStatProhlidkaItem> LoadWatchedInspections(db::Transaction& tx, const std::vector<TAutoZaklad>& vehicles,
                                                       const TStatParams& params) {
    // Finding a vehicle's latest reading is costly, so it is done once and only when needed.
    std::map<int, int> readings;
    const auto lastOdometer = [&](int vehicleId) {
        // A new entry starts at 0 and isNew tells it from a stored one, so a reading of 0 is
        // remembered too.
        const auto [entry, isNew] = readings.try_emplace(vehicleId);
        if (isNew)
            entry->second = LastKnownOdometer(tx, vehicleId);
        return entry->second;
    };

    std::vector<TStatProhlidkaItem> items;
    for (TStatProhlidkaItem& item :
         tx.all("SELECT id, aid, popis, datum, tachometr FROM prohlidky WHERE statistiky = 1 "
                "ORDER BY datum NULLS LAST, tachometr NULLS LAST, id",
                {}, ReadInspection)) {
        const auto vehicle = std::ranges::find(vehicles, item.vehicleId, &TAutoZaklad::id);
        if (vehicle == vehicles.end())
            continue;
        item.vehicleName = vehicle->name;
        // Widened before subtracting so that it cannot overflow. Due at 150000 with 149200 driven
        // leaves 800; at 150300 it is -300.
        if (item.hasKm)
            item.kmLeft = ClampToInt(qint64{item.dueOdometer} - lastOdometer(item.vehicleId));
        item.overdue = item.daysLeft < 0 || item.kmLeft < 0;
        // Comes after kmLeft is set, which StateOf compares with the warning limit.
        item.state = StateOf(item, params);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace karvon::stats
