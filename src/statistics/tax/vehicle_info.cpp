/*
 * Loads vehicles from the database in the form the tax pack uses. One SELECT and one row reader
 * serve both the single lookup and the whole list, so the two cannot differ in what they fill in.
 * The callers append their own WHERE or ORDER BY to the shared text.
 */
#include "statistics/tax/vehicle_info.h"

#include "foundation/common/collation.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "foundation/vehicle_rules/vehicle_types.h"

namespace karvon::tax {
namespace {

// The left joins keep vehicles that have no matching fuel or owner. The aliases separate the
// owner's id from the owner's name, both called majitel. The trailing space is needed for the
// clause appended to it.
const QString SelectVehicles =
    "SELECT a.id, a.nazev, a.spz, a.vin, a.spotreba, a.typ_vozidla, a.majitel, a.vyrazeno, a.zimni_priplatek, "
    "a.datum_uzaverky, p.palivo AS palivo_nazev, m.majitel AS majitel_nazev FROM auta a "
    "LEFT JOIN paliva p ON p.id = a.palivo LEFT JOIN majitele m ON m.id = a.majitel ";

TTaxVehicleInfo ReadVehicle(const db::Row& row) {
    return {.id = row.integer("id"),
            .name = row.text("nazev").trimmed(),
            .plate = row.text("spz").trimmed(),
            .vin = row.text("vin").trimmed(),
            .fuelName = row.text("palivo_nazev").trimmed(),
            .ownerId = row.get<Owner>("majitel"),
            .ownerName = row.text("majitel_nazev").trimmed(),
            .vehicleType = row.integer("typ_vozidla"),
            .normConsumptionText = row.text("spotreba").trimmed(),
            .normConsumption = ParseConsumptionText(row.text("spotreba")),
            .winterSurcharge = row.real("zimni_priplatek"),
            .periodLockDate = VehicleDateOrUnset(row.date("datum_uzaverky")),
            .decommissioned = row.flag("vyrazeno")};
}

} // namespace

bool TTaxVehicleInfo::isTrailer() const {
    return IsTrailer(vehicleType);
}

QString TTaxVehicleInfo::caption() const {
    // "Van" with plate "1A2" gives "Van [1A2]"; without a plate it is just "Van".
    return plate.isEmpty() ? name : name + " [" + plate + ']';
}

// Finds decommissioned vehicles too, unlike the list below when it is asked to leave them out.
std::optional<TTaxVehicleInfo> LoadVehicleInfo(db::Transaction& tx, int vehicleId) {
    return tx.first(SelectVehicles + "WHERE a.id = :aid", {{"aid", vehicleId}}, ReadVehicle);
}

std::vector<TTaxVehicleInfo> LoadVehicleInfos(db::Transaction& tx, bool withDecommissioned) {
    std::vector<TTaxVehicleInfo> vehicles = tx.all(SelectVehicles + "ORDER BY a.id", {}, ReadVehicle);
    // Filtered here rather than in the query, so that the shared SELECT stays the same for both
    // cases.
    if (!withDecommissioned)
        std::erase_if(vehicles, std::mem_fn(&TTaxVehicleInfo::decommissioned));
    SortByText(vehicles, &TTaxVehicleInfo::name);
    return vehicles;
}

} // namespace karvon::tax
