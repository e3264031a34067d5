#pragma once

#include "foundation/db/transaction.h"

// The estimate of what a planned trip will cost. Figures are in the units that the user works in.
namespace karvon {

struct TripCostInput {
    QString vehicleName;
    QString from;
    QString via;
    QString to;
    double distance = 0;  ///< Of one ride.
    int routeMinutes = 0; ///< Of one ride; 0 when unknown.
    bool roundTrip = false;
    int rides = 1;
    int passengers = 1;
    double consumption = 0;
    double fuelPrice = 0;
    double otherCosts = 0;
};

/// Plain text laid out for a fixed-width font; without a distance, only the hint to enter one.
QString TripCostSummary(const TripCostInput& input);

/// The name proposed for a saved summary.
QString TripCostFileName(const QString& vehicleName);

struct VehicleFuelFigures {
    QString name;
    double consumption = 0; ///< Measured over all refuellings, else the stated one, else 0.
    double fuelPrice = 0;   ///< The latest one paid, else 0.
};

/// Nothing for an unknown vehicle.
std::optional<VehicleFuelFigures> LoadVehicleFuelFigures(db::Transaction& transaction, int vehicleId);

} // namespace karvon
