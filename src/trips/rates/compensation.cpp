/*
 * Works out the allowance of one trip from its vehicle costs, per-diem and incidentals, and rounds
 * the total by the rule of the country. The vehicle costs stay unrounded until the Slovak vehicle
 * part has been formed from them. Both public functions end in the same totalling step, which
 * derives the rounding last, so that the parts and the rounding add up to the total.
 */
#include "trips/rates/compensation.h"

#include "trips/rates/per_diem.h"

#include <algorithm>

namespace karvon {
namespace {

bool DrivesOwnVehicle(const TTripCompensationInput& input) {
    return input.type == CompensationType::PerDiemPrivateVehicle && input.distance > 0;
}

double RawBasicCompensation(const TTripCompensationInput& input) {
    return DrivesOwnVehicle(input) && input.perKmRate > 0 ? input.distance * input.perKmRate : 0;
}

double RawFuelCompensation(const TTripCompensationInput& input) {
    if (!DrivesOwnVehicle(input) || input.fuelPriceSource == FuelPriceSource::FuelSrcCompanyCard ||
        input.consumption <= 0 || input.fuelPrice <= 0)
        return 0;
    // Single precision can move the result by a cent, but stored totals were computed so and are compared with it.
    const double hundredsOfKm = static_cast<float>(input.distance) / 100.0f;
    return hundredsOfKm * input.consumption * input.fuelPrice;
}

/// Slovakia rounds only what is paid for the vehicle, Czechia the whole sum.
TTripCompensation Totalled(const TSazbyNahrad& rates, TTripCompensation amounts, double slovakVehiclePart) {
    // Basic 10.004 and fuel 5.003 are listed as 10.00 and 5.00, but the Slovak vehicle part is
    // 15.007 rounded up to 15.01, which leaves a rounding of 0.01.
    amounts.total = rates.isOf(Jurisdiction::SK) ? Round2(slovakVehiclePart + amounts.perDiem + amounts.incidentals)
                                                 : RoundAllowanceUp(Jurisdiction::CZ, amounts.rawTotal());
    amounts.rounding = Round2(amounts.total - amounts.rawTotal());
    return amounts;
}

} // namespace

TTripCompensation CalcTripCompensation(const TSazbyNahrad& rates, const TTripCompensationInput& input) {
    // Incidentals are dropped too for this type.
    if (input.type == CompensationType::PerDiemNone)
        return {};
    const double basic = RawBasicCompensation(input);
    const double fuel = RawFuelCompensation(input);
    const TTripCompensation amounts{
        .basic = Round2(basic),
        .fuel = Round2(fuel),
        .perDiem = TripPerDiem(rates, input.departure, input.arrival, input.freeMeals, input.selfEmployed),
        .incidentals = Round2(std::max(input.incidentals, 0.0)),
    };
    return Totalled(rates, amounts, RoundAllowanceUp(Jurisdiction::SK, basic + fuel));
}

TTripCompensation WithKeptPerDiem(const TSazbyNahrad& rates, const TTripCompensation& computed, double perDiem) {
    TTripCompensation amounts = computed;
    amounts.perDiem = Round2(std::max(perDiem, 0.0));
    // Under Slovak rules the total less these two amounts is the vehicle part already rounded up,
    // so `computed` must have been totalled with the same rates. The Czech total ignores this
    // argument.
    return Totalled(rates, amounts, computed.total - computed.perDiem - computed.incidentals);
}

} // namespace karvon
