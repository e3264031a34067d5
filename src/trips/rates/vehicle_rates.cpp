/*
 * Picks the per-kilometre rate for a vehicle type and the average price for a fuel out of a rate
 * set. A fuel without a price of its own gets 0. AverageFuelPrice goes by the name when there is
 * one and by the id otherwise.
 */
#include "trips/rates/vehicle_rates.h"

#include "foundation/vehicle_rules/vehicle_types.h"

#include <algorithm>

namespace karvon {
namespace {

// The seeded rows of `paliva` that have a price of their own.
enum SeededFuel { Petrol = 1, Diesel = 2, Electricity = 5 };

double PriceByKind(const TSazbyNahrad& rates, int fuelKindId) {
    switch (fuelKindId) {
    case Petrol:
        return rates.petrol95Price;
    case Diesel:
        return rates.dieselPrice;
    case Electricity:
        return rates.electricityPrice;
    default:
        return 0;
    }
}

double PriceByName(const TSazbyNahrad& rates, const QString& name) {
    const auto mentions = [&](std::initializer_list<const char*> words) {
        return std::ranges::any_of(words, [&](const char* word) { return name.contains(QLatin1String(word)); });
    };
    // Gases come first, since "natural gas" would otherwise pass for petrol by "natural".
    // "Gasoline" holds "gas" too and is let through.
    if (mentions({"lpg", "cng", "lng", "plyn", "vod", "hydrogen"}) || (mentions({"gas"}) && !mentions({"gasolin"})))
        return 0;
    if (mentions({"naft", "diesel"}))
        return rates.dieselPrice;
    // Comes before petrol, or "baterie 100 kwh" would match "ba" and "100".
    if (mentions({"elektr", "electro", "kwh"}))
        return rates.electricityPrice;
    const bool petrol = mentions({"benz", "petrol", "natural", "gasolin"});
    // Two letters alone prove little: "ba 98" gets the petrol 98 price, "ba 95" gets its price by
    // the 95, and a bare "ba" gets 0.
    if ((petrol || mentions({"ba"})) && mentions({"98", "100"}))
        return rates.petrol98Price;
    return petrol || mentions({"95"}) ? rates.petrol95Price : 0;
}

} // namespace

double PerKmRate(const TSazbyNahrad& rates, int vehicleTypeId) {
    switch (static_cast<VehicleType>(vehicleTypeId)) {
    case VehicleType::Motorcycle:
        return rates.singleTrackRate;
    case VehicleType::Lorry:
    case VehicleType::Bus:
    case VehicleType::Tractor:
        // Twice the car rate, 2 * 5.9 = 11.8 with the built-in Czech set; with a Slovak set it is
        // 0.
        return rates.isOf(Jurisdiction::CZ) ? Round2(2 * rates.carRate) : 0;
    case VehicleType::Trailer:
    case VehicleType::Construction:
        return 0;
    default:
        return rates.carRate;
    }
}

double AverageFuelPrice(const TSazbyNahrad& rates, int fuelKindId, const QString& fuelName) {
    const QString name = fuelName.trimmed().toLower();
    // An unknown name gives 0 even when the id would have had a price.
    return name.isEmpty() ? PriceByKind(rates, fuelKindId) : PriceByName(rates, name);
}

} // namespace karvon
