#include "registers/vehicle_facts.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/transaction.h"
#include "foundation/vehicle_rules/odometer.h"
#include "registers/lookups.h"

#include <set>

namespace karvon {

std::vector<SelectedVehicle> LoadSelectableVehicles(db::Transaction& transaction) {
    const bool withPlates = settings::PlatesInVehicleLists.get();
    std::vector<SelectedVehicle> vehicles;
    for (const VehicleSummary& vehicle : LoadVehicleSummaries(transaction)) {
        const QString plate = withPlates ? " [" + vehicle.plate + "] " : QString();
        vehicles.push_back({vehicle.id, plate + vehicle.name, std::max(vehicle.typeId, 1)});
    }
    return vehicles;
}

std::vector<int> LoadRecordYears(db::Transaction& transaction, int vehicleId) {
    constexpr std::pair<const char*, const char*> datedTables[] = {
        {"tankovani", "datum"}, {"jizdy", "datum_odjezdu"}, {"vydaje", "datum"},
        {"udrzba", "datum"},    {"opravy", "datum"},        {"historie_servis", "datum"}};
    std::set<int, std::greater<>> years{Today().year()};
    for (const auto& [table, date] : datedTables) {
        const QString sql = "SELECT DISTINCT EXTRACT(YEAR FROM %2) FROM %1 WHERE aid = :aid AND %2 IS NOT NULL";
        for (const int year : transaction.column<int>(sql.arg(table, date), {{"aid", vehicleId}}))
            years.insert(year);
    }
    return {years.begin(), years.end()};
}

std::optional<VehicleFacts> LoadVehicleFacts(db::Transaction& transaction, int vehicleId) {
    const int odometer = LastKnownOdometer(transaction, vehicleId);
    return transaction.first("SELECT a.spz, a.vyrobeno, a.motorizace, p.palivo, a.nadrz FROM auta a "
                             "LEFT JOIN paliva p ON p.id = a.palivo WHERE a.id = :aid",
                             {{"aid", vehicleId}}, [&](const db::Row& row) {
                                 return VehicleFacts{.plate = row.text("spz"),
                                                     .modelYear = row.optional<QString>("vyrobeno"),
                                                     .engine = row.optional<QString>("motorizace"),
                                                     .fuel = row.optional<QString>("palivo"),
                                                     .tankLitres = row.integer("nadrz"),
                                                     .odometer = odometer};
                             });
}

} // namespace karvon
