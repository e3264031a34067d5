#pragma once

#include "trips/rates/rate_set.h"

// What a rate set proposes for one vehicle.
namespace karvon {

/// The basic compensation per kilometre for a vehicle of this `auta.typ_vozidla`.
double PerKmRate(const TSazbyNahrad& rates, int vehicleTypeId);

/// The average price of the fuel of this name, or of this `auta.palivo` when it has none; 0 when no price is decreed.
double AverageFuelPrice(const TSazbyNahrad& rates, int fuelKindId, const QString& fuelName);

} // namespace karvon
