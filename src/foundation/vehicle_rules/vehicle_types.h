#pragma once

namespace karvon {

/// The vehicle types that every database is seeded with, as their ids in `typy_vozidel`. Users may add types of their
/// own after these; a vehicle's type is therefore kept as a bare id and compared with these.
enum class VehicleType {
    PrivateCar = 1,
    Commercial,
    Lorry,
    Other,
    Motorcycle,
    Bus,
    Tractor,
    Trailer, ///< The one type without an engine: it is never refuelled.
    Construction,
};

constexpr int TypeId(VehicleType type) {
    return static_cast<int>(type);
}

constexpr bool IsTrailer(int typeId) {
    return typeId == TypeId(VehicleType::Trailer);
}

} // namespace karvon
