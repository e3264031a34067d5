#include "statistics/tax/vehicle_info.h"

#include "foundation/common/collation.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "foundation/vehicle_rules/vehicle_types.h"

namespace karvon::tax {
namespace {

const QString SelectVehicles =
    "SELECT a.id, a.nazev, a.spz, a.vin, a.spotreba, a.typ_vozidla, a.majitel, a.vyrazeno, a.zimni_priplatek, "
    "a.datum_uzaverky, p.palivo AS palivo_nazev, m.majitel AS majitel_nazev FROM auta a "
    "LEFT JOIN paliva p ON p.id = a.palivo LEFT JOIN majitele m ON m.id = a.majitel ";

TTaxVehicleInfo ReadVehicle(const db::Row& row) {
    return {.Id = row.integer("id"),
            .Name = row.text("nazev").trimmed(),
            .Plate = row.text("spz").trimmed(),
            .Vin = row.text("vin").trimmed(),
            .FuelName = row.text("palivo_nazev").trimmed(),
            .OwnerId = row.get<Owner>("majitel"),
            .OwnerName = row.text("majitel_nazev").trimmed(),
            .VehicleType = row.integer("typ_vozidla"),
            .NormConsumptionText = row.text("spotreba").trimmed(),
            .NormConsumption = ParseConsumptionText(row.text("spotreba")),
            .WinterSurcharge = row.real("zimni_priplatek"),
            .PeriodLockDate = VehicleDateOrUnset(row.date("datum_uzaverky")),
            .Decommissioned = row.flag("vyrazeno")};
}

} // namespace

bool TTaxVehicleInfo::isTrailer() const {
    return IsTrailer(VehicleType);
}

QString TTaxVehicleInfo::caption() const {
    return Plate.isEmpty() ? Name : Name + " [" + Plate + ']';
}

std::optional<TTaxVehicleInfo> LoadVehicleInfo(db::Transaction& tx, int vehicleId) {
    return tx.first(SelectVehicles + "WHERE a.id = :aid", {{"aid", vehicleId}}, ReadVehicle);
}

std::vector<TTaxVehicleInfo> LoadVehicleInfos(db::Transaction& tx, bool withDecommissioned) {
    std::vector<TTaxVehicleInfo> vehicles = tx.all(SelectVehicles + "ORDER BY a.id", {}, ReadVehicle);
    if (!withDecommissioned)
        std::erase_if(vehicles, std::mem_fn(&TTaxVehicleInfo::Decommissioned));
    SortByText(vehicles, &TTaxVehicleInfo::Name);
    return vehicles;
}

} // namespace karvon::tax
