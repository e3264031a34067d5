/*
 * Loads in a single query what the trip rules need to know of a vehicle, and tells whether it is
 * privately owned.
 */
#include "trips/trip_vehicle.h"

#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"

namespace karvon {

bool TripVehicle::isPrivate() const {
    // The owner's name counts as well as its id: a row added under the translated word for
    // private, in upper or lower case, is treated alike.
    return owner == VehicleOwner::Private || ownerName.compare(lng::Other("Private").text(), Qt::CaseInsensitive) == 0;
}

TripVehicle LoadTripVehicle(db::Transaction& tx, int vehicleId) {
    const auto read = [](const db::Row& row) {
        return TripVehicle{.typeId = row.integer("typ_vozidla"),
                           .fuelId = row.integer("palivo"),
                           .fuelName = row.text("palivo_nazev"),
                           .consumption = ParseConsumptionText(row.text("spotreba")),
                           .owner = row.get<VehicleOwner>("majitel"),
                           .ownerName = row.text("majitel_nazev").trimmed()};
    };
    // The left joins keep a vehicle whose fuel or owner has no row; an inner join would lose it
    // and yield the defaults.
    return tx
        .first("SELECT a.typ_vozidla, a.palivo, p.palivo AS palivo_nazev, a.spotreba, a.majitel, "
               "m.majitel AS majitel_nazev FROM auta a LEFT JOIN paliva p ON p.id = a.palivo "
               "LEFT JOIN majitele m ON m.id = a.majitel WHERE a.id = :aid",
               {{"aid", vehicleId}}, read)
        .value_or(TripVehicle());
}

} // namespace karvon
