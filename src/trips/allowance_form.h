#pragma once

#include "foundation/common/problem.h"
#include "trips/rates/free_meals.h"
#include "trips/trip.h"
#include "trips/trip_vehicle.h"

namespace karvon {

/// Refuses the allowance for a private vehicle when the vehicle is a firm's.
std::optional<Problem> CheckAllowanceType(CompensationType type, const TripVehicle& vehicle, Severity severity);

/// The meals by kind that stand for a packed value; a plain count begins with lunch.
ProvidedMeals MealsByKind(int packed);

/// A trip's allowance while it is being edited: every change proposes what goes with it and keeps the total in step.
class AllowanceForm {
public:
    /// The decimals with which the amounts are stored, and therefore also shown and multiplied.
    static constexpr int RateDecimals = 3;
    static constexpr int AmountDecimals = 2;

    AllowanceForm(const Trip& trip, TripVehicle vehicle, QString ratesDirectory);

    const TripAllowance& values() const { return trip_.allowance; }

    // Which inputs count just now.
    bool isBusiness() const { return trip_.type == TripType::Business; }
    bool isActive() const { return isBusiness() && values().type != CompensationType::PerDiemNone; }
    bool paysVehicle() const { return isBusiness() && values().type == CompensationType::PerDiemPrivateVehicle; }
    bool paysFuel() const { return paysVehicle() && values().fuelPriceSource != FuelPriceSource::FuelSrcCompanyCard; }

    /// The most free meals of one kind that the trip's days allow.
    int mostMealsOfOneKind() const;

    /// Takes the trip's type, times and readings. Another day may bring other rates, which replace typed ones.
    void follow(const Trip& trip);

    /// Chooses the allowance type that is usual for the trip and its vehicle.
    void setDefaultAllowanceType();

    /// A type that the vehicle rules out gives way to that of a company vehicle, and the result says why.
    std::optional<Problem> setType(CompensationType type);
    void setFuelPriceSource(FuelPriceSource source);
    void setTravelOrder(const QString& number) { trip_.allowance.travelOrder = number; }
    void setFreeMeals(int packed);
    void setIncidentals(Incidentals items);

    /// A per-diem set here stays through later changes of the trip.
    void setAmount(double TripAllowance::*amount, double value, int decimals);

    /// Puts the computed per-diem in place of a typed one.
    void recomputePerDiem();

    /// The way back of a journey claims no meals and no side expenses of its own: none until its times, its type of
    /// allowance or its meals change.
    void waiveMeals();

    /// The allowance of the trip as it is to be stored: with the computed per-diem unless one was typed.
    TripAllowance toStore(const Trip& trip) const;

private:
    enum class PerDiem { Keep, Compute };
    /// Where the per-diem comes from.
    enum class PerDiemSource { Computed, Typed, Waived };

    TSazbyNahrad rates() const;
    TTripCompensation compute(const TSazbyNahrad& rates) const;
    void proposeMissingAmounts();
    void refreshRates();
    void recalcAllowance(PerDiem perDiem);
    PerDiem unlessTyped() const { return perDiem_ == PerDiemSource::Computed ? PerDiem::Compute : PerDiem::Keep; }

    Trip trip_;
    TripVehicle vehicle_;
    QString ratesDirectory_;
    QDate ratesValidFrom_;
    PerDiemSource perDiem_ = PerDiemSource::Computed;
};

} // namespace karvon
