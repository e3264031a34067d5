/*
 * Holds the travel allowance of one trip while it is edited and keeps its amounts consistent. Each
 * change ends in recalcAllowance, which sets the total from the current rates and amounts.
 * perDiem_ remembers whether the per-diem was computed, typed or waived, which decides what a
 * later change may do to it. Rates are looked up by the day of departure, so moving the trip can
 * bring in others.
 */
#include "trips/allowance_form.h"

#include "foundation/lang/texts.h"
#include "trips/rates/travel_rates.h"
#include "trips/rates/vehicle_rates.h"

namespace karvon {

using enum CompensationType;
using enum FuelPriceSource;

// Only the compensation for a private vehicle can be refused, and only for a vehicle of the firm.
// The caller sets how severe that is.
std::optional<Problem> CheckAllowanceType(CompensationType type, const TripVehicle& vehicle, Severity severity) {
    if (type != PerDiemPrivateVehicle || !vehicle.belongsToFirm())
        return std::nullopt;
    return Problem{lng::Dialogs("dlgRBECompanyVehNoAmort",
                                "U firemního nebo leasingového vozidla nelze uplatnit základní náhradu (amortizaci) za "
                                "soukromé vozidlo. Zvolte „Firemní vozidlo“ (pouze stravné a vedlejší výdaje) nebo "
                                "„Žádné“."),
                   "cboTypNahrady", severity};
}

ProvidedMeals MealsByKind(int packed) {
    const ProvidedMeals meals = UnpackProvidedMeals(packed);
    // Without kinds only the total is known, so it is spread over them: 1 sets the second flag, 2
    // the first as well, and 3 or more all three.
    return meals.typed ? meals
                       : UnpackProvidedMeals(PackProvidedMeals(meals.total >= 2, meals.total >= 1, meals.total >= 3));
}

AllowanceForm::AllowanceForm(const Trip& trip, TripVehicle vehicle, QString ratesDirectory)
    : trip_(trip), vehicle_(std::move(vehicle)), ratesDirectory_(std::move(ratesDirectory)),
      ratesValidFrom_(rates().validFrom) {
    // Saving a stored trip again must not change its amounts, even those that were typed as 0. Without a vehicle's
    // share, a total of 0 is a result too.
    const bool stored = trip.id > 0;
    // The missing amounts are proposed below unless the trip is both stored and totalled, so a
    // zero in such a trip stays a zero.
    const bool totalled = values().total > 0 || (stored && values().type == PerDiemCompanyVehicle);
    if (values().type == PerDiemPrivateVehicle && !(stored && totalled))
        proposeMissingAmounts();
    // A stored per-diem of 100 where the rates give 120 must have been entered by hand, so it is
    // marked as typed. Differences that vanish in rounding to two places do not count.
    if (totalled && Round2(values().perDiem - compute(rates()).perDiem) != 0)
        perDiem_ = PerDiemSource::Typed;
    // The per-diem shown is the one that OK stores: a trip that starts without one shows the computed one at once.
    recalcAllowance(unlessTyped());
}

int AllowanceForm::mostMealsOfOneKind() const {
    // The days of departure and arrival both count: leaving on the 3rd and returning on the 5th
    // makes 3. The lower bound of 1 also covers an arrival before the departure.
    const qint64 days = trip_.departure.date().daysTo(trip_.arrival.date()) + 1;
    return static_cast<int>(std::clamp<qint64>(days, 1, MaxMealsOfOneKind));
}

void AllowanceForm::follow(const Trip& trip) {
    // Compared before the new times are copied over the old ones.
    const bool retimed = trip.departure != trip_.departure || trip.arrival != trip_.arrival;
    trip_.departure = trip.departure;
    trip_.arrival = trip.arrival;
    trip_.startOdometer = trip.startOdometer;
    trip_.endOdometer = trip.endOdometer;
    // The new type is stored first, so that isBusiness() already judges by it. A trip that stops
    // being a business one loses its allowance.
    if (std::exchange(trip_.type, trip.type) != trip.type && !isBusiness())
        setType(PerDiemNone);
    if (retimed)
        refreshRates();
    // The per-diem was waived for the old times; new ones bring back the computed amount.
    if (retimed && perDiem_ == PerDiemSource::Waived)
        perDiem_ = PerDiemSource::Computed;
    recalcAllowance(unlessTyped());
}

void AllowanceForm::setDefaultAllowanceType() {
    const bool ownVehicle = isBusiness() && vehicle_.isPrivate();
    // Set before setType, which proposes a fuel price only when the source is the decree.
    if (ownVehicle)
        trip_.allowance.fuelPriceSource = FuelSrcDecree;
    setType(ownVehicle ? PerDiemPrivateVehicle : PerDiemNone);
}

std::optional<Problem> AllowanceForm::setType(CompensationType type) {
    const std::optional<Problem> refusal = CheckAllowanceType(type, vehicle_, Severity::Warning);
    TripAllowance& allowance = trip_.allowance;
    // A refused type is replaced by the one for a company vehicle, and the problem is returned so
    // that the caller can tell the user.
    allowance.type = refusal ? PerDiemCompanyVehicle : type;
    ratesValidFrom_ = rates().validFrom;
    if (allowance.type == PerDiemPrivateVehicle) {
        if (allowance.fuelPriceSource == FuelSrcCompanyCard)
            allowance.fuelPriceSource = FuelSrcDecree;
        proposeMissingAmounts();
    } else {
        // Cleared amounts are also what lets a return to a private vehicle propose fresh ones,
        // since only those at zero are filled in.
        allowance.perKmRate = allowance.consumption = allowance.fuelPrice = 0;
    }
    if (allowance.type == PerDiemCompanyVehicle)
        allowance.fuelPriceSource = FuelSrcCompanyCard;
    if (allowance.type == PerDiemNone)
        allowance.perDiem = allowance.freeMeals = 0;
    // A new type discards a per-diem that was typed or waived.
    recomputePerDiem();
    return refusal;
}

void AllowanceForm::setFuelPriceSource(FuelPriceSource source) {
    TripAllowance& allowance = trip_.allowance;
    // With a company card no consumption is stored.
    if (std::exchange(allowance.fuelPriceSource, source) == FuelSrcCompanyCard && allowance.consumption <= 0)
        allowance.consumption = RoundTo(vehicle_.consumption, AmountDecimals);
    // The decree and the company card set the price themselves; with another source the present
    // price stays.
    if (source == FuelSrcDecree)
        allowance.fuelPrice = RoundTo(AverageFuelPrice(rates(), vehicle_.fuelId, vehicle_.fuelName), RateDecimals);
    else if (source == FuelSrcCompanyCard)
        allowance.fuelPrice = 0;
    recalcAllowance(PerDiem::Keep);
}

void AllowanceForm::setFreeMeals(int packed) {
    trip_.allowance.freeMeals = std::max(packed, 0);
    recomputePerDiem();
}

void AllowanceForm::setIncidentals(Incidentals items) {
    double sum = 0;
    for (const TVedlejsiVydajPolozka& item : items)
        sum += item.amount;
    // The total is worked out from the sum and not from the items, so the two must change
    // together.
    trip_.allowance.items = std::move(items);
    setAmount(&TripAllowance::incidentals, sum, AmountDecimals);
}

// Negative values become 0. Of the amounts set here, only the per-diem is marked as typed.
void AllowanceForm::setAmount(double TripAllowance::*amount, double value, int decimals) {
    trip_.allowance.*amount = RoundTo(std::max(value, 0.0), decimals);
    if (amount == &TripAllowance::perDiem)
        perDiem_ = PerDiemSource::Typed;
    recalcAllowance(PerDiem::Keep);
}

void AllowanceForm::recomputePerDiem() {
    perDiem_ = PerDiemSource::Computed;
    recalcAllowance(PerDiem::Compute);
}

void AllowanceForm::waiveMeals() {
    TripAllowance& allowance = trip_.allowance;
    allowance.freeMeals = 0;
    allowance.perDiem = allowance.incidentals = 0;
    allowance.items.clear();
    perDiem_ = PerDiemSource::Waived;
    // Keep is needed here, because Compute would put the per-diem straight back.
    recalcAllowance(PerDiem::Keep);
}

TripAllowance AllowanceForm::toStore(const Trip& trip) const {
    // Works on a copy, so the form stays as it is even when the given trip has other times.
    AllowanceForm finished = *this;
    finished.follow(trip);
    finished.recalcAllowance(finished.unlessTyped());
    return finished.values();
}

TSazbyNahrad AllowanceForm::rates() const {
    return GetTravelRates(ratesDirectory_, CurrentJurisdiction(), trip_.departure.date());
}

TTripCompensation AllowanceForm::compute(const TSazbyNahrad& rates) const {
    return CalcTripCompensation(rates, {.type = values().type,
                                        .departure = trip_.departure,
                                        .arrival = trip_.arrival,
                                        .distance = trip_.distance(),
                                        .freeMeals = values().freeMeals,
                                        .fuelPriceSource = values().fuelPriceSource,
                                        .perKmRate = values().perKmRate,
                                        .fuelPrice = values().fuelPrice,
                                        .consumption = values().consumption,
                                        .incidentals = values().incidentals,
                                        .selfEmployed = IsSelfEmployedMode()});
}

void AllowanceForm::proposeMissingAmounts() {
    TripAllowance& allowance = trip_.allowance;
    if (allowance.perKmRate <= 0)
        allowance.perKmRate = RoundTo(PerKmRate(rates(), vehicle_.typeId), RateDecimals);
    if (allowance.consumption <= 0)
        allowance.consumption = RoundTo(vehicle_.consumption, AmountDecimals);
    if (allowance.fuelPrice <= 0 && allowance.fuelPriceSource == FuelSrcDecree)
        allowance.fuelPrice = RoundTo(AverageFuelPrice(rates(), vehicle_.fuelId, vehicle_.fuelName), RateDecimals);
}

void AllowanceForm::refreshRates() {
    const TSazbyNahrad current = rates();
    // The exchange runs first, so the new validity is remembered even when the vehicle is not paid
    // for. Moving a trip within one validity keeps a typed rate; moving it into another replaces
    // it.
    if (std::exchange(ratesValidFrom_, current.validFrom) == current.validFrom || !paysVehicle())
        return;
    trip_.allowance.perKmRate = RoundTo(PerKmRate(current, vehicle_.typeId), RateDecimals);
    // Setting the same source again fetches the fuel price of the new rates.
    if (values().fuelPriceSource == FuelSrcDecree)
        setFuelPriceSource(FuelSrcDecree);
}

void AllowanceForm::recalcAllowance(PerDiem perDiem) {
    TripAllowance& allowance = trip_.allowance;
    if (!isActive()) {
        // Only the total is cleared; the other amounts stay as they are.
        allowance.total = 0;
        return;
    }
    const TSazbyNahrad current = rates();
    const TTripCompensation computed = compute(current);
    if (perDiem == PerDiem::Compute)
        allowance.perDiem = computed.perDiem;
    // The total is built on the per-diem now in the form, whether just computed or kept, so a
    // typed one counts instead of the computed one.
    allowance.total = WithKeptPerDiem(current, computed, allowance.perDiem).total;
}

} // namespace karvon
