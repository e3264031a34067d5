#pragma once

#include "foundation/db/transaction.h"

namespace karvon {

/// The seeded rows of `majitele` that the rules tell apart.
enum class VehicleOwner { Unknown, Private, Company, LeasingCompany };

/// What trips and their allowances need to know of a vehicle.
struct TripVehicle {
    int typeId = 1;
    int fuelId = 1;
    QString fuelName;
    double consumption = 0; ///< The stated one, else 0.
    VehicleOwner owner = VehicleOwner::Unknown;
    QString ownerName;

    bool isPrivate() const;

    /// Nobody can claim the wear of such a vehicle as their own.
    bool belongsToFirm() const { return owner == VehicleOwner::Company || owner == VehicleOwner::LeasingCompany; }
};

/// An unknown vehicle gives the defaults.
TripVehicle LoadTripVehicle(db::Transaction& tx, int vehicleId);

} // namespace karvon
