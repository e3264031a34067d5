#pragma once

#include "trips/rates/allowance_rounding.h"
#include "trips/rates/free_meals.h"
#include "trips/rates/rate_set.h"

#include <QDateTime>

// The travel allowance of one trip under the Czech or Slovak rules.
namespace karvon {

/// As stored in `jizdy.typ_nahrady`.
enum class CompensationType {
    PerDiemNone,
    PerDiemPrivateVehicle, ///< Per-kilometre and fuel compensation beside the per-diem.
    PerDiemCompanyVehicle, ///< Per-diem only.
};

/// As stored in `jizdy.zdroj_ceny_phm`.
enum class FuelPriceSource {
    FuelSrcDecree, ///< The average price of the rate set.
    FuelSrcReceipt,
    FuelSrcCompanyCard, ///< The firm paid, so there is no fuel compensation.
};

struct TTripCompensationInput {
    CompensationType type = CompensationType::PerDiemNone;
    QDateTime departure; ///< In the form of `WallTime`.
    QDateTime arrival;
    int distance = 0;
    int freeMeals = 0; ///< See `PackProvidedMeals`.
    FuelPriceSource fuelPriceSource = FuelPriceSource::FuelSrcDecree;
    double perKmRate = 0;
    double fuelPrice = 0;
    double consumption = 0; ///< Litres or kWh per 100 km.
    double incidentals = 0;
    bool selfEmployed = false;
};

/// In the currency of the rate set. The total is the sum of the five amounts before it.
struct TTripCompensation {
    double basic = 0;
    double fuel = 0;
    double perDiem = 0;
    double incidentals = 0;
    double rounding = 0;
    double total = 0;

    /// The four parts, before the total was rounded.
    double rawTotal() const { return Round2(basic + fuel + perDiem + incidentals); }
    bool operator==(const TTripCompensation&) const = default;
};

TTripCompensation CalcTripCompensation(const TSazbyNahrad& rates, const TTripCompensationInput& input);

/// The computed amounts with a typed or stored per-diem in place of the computed one, totalled and rounded anew.
TTripCompensation WithKeptPerDiem(const TSazbyNahrad& rates, const TTripCompensation& computed, double perDiem);

} // namespace karvon
