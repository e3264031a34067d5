#include "statistics/watched_inspections.h"

#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/vehicle_rules/odometer.h"
#include "statistics/arithmetic.h"

namespace karvon::stats {
namespace {

TStatProhlidkaItem ReadInspection(const db::Row& row) {
    TStatProhlidkaItem item{.Id = row.integer("id"),
                            .VehicleId = row.integer("aid"),
                            .Description = row.text("popis").trimmed(),
                            .DueOdometer = std::max(0, row.integer("tachometr"))};
    item.HasKm = item.DueOdometer > 0;
    item.HasDate = IsRealDate(row.date("datum"));
    if (item.HasDate) {
        item.DueDate = row.date("datum");
        item.DaysLeft = ClampToInt(Today().daysTo(item.DueDate));
    }
    return item;
}

InspectionState StateOf(const TStatProhlidkaItem& item, const TStatParams& params) {
    const bool due = (item.HasDate && item.DaysLeft <= params.InspectionWarnDays) ||
                     (item.HasKm && item.KmLeft <= params.InspectionWarnKm);
    if (!due)
        return InspectionState::NotDue;
    return item.VehicleId == params.VehicleId ? InspectionState::Due : InspectionState::DueOnOtherVehicle;
}

} // namespace

std::vector<TStatProhlidkaItem> LoadWatchedInspections(db::Transaction& tx, const std::vector<TAutoZaklad>& vehicles,
                                                       const TStatParams& params) {
    // Finding a vehicle's latest reading is costly, so it is done once and only when needed.
    std::map<int, int> readings;
    const auto lastOdometer = [&](int vehicleId) {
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
        const auto vehicle = std::ranges::find(vehicles, item.VehicleId, &TAutoZaklad::Id);
        if (vehicle == vehicles.end())
            continue;
        item.VehicleName = vehicle->Name;
        if (item.HasKm)
            item.KmLeft = ClampToInt(qint64{item.DueOdometer} - lastOdometer(item.VehicleId));
        item.Overdue = item.DaysLeft < 0 || item.KmLeft < 0;
        item.State = StateOf(item, params);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace karvon::stats
