#pragma once

// What the statistics found out. Distances are kilometres, volumes litres and consumption litres per 100 km, whatever
// units are shown; a date that is not known is invalid.

#include "statistics/params.h"

#include <QString>

#include <vector>

namespace karvon {

/// The master data of a vehicle.
struct TAutoZaklad {
    int Id = 0;
    QString Name;
    QString Plate;
    QString Vin;
    int YearMade = 0;
    QDate PurchaseDate;
    double PurchasePrice = 0;
    int TankVolume = 0;
    double ReserveVolume = 0;
    int Odometer = 0;
    int VehicleTypeId = 0;
    QString VehicleTypeName;
    QString OwnerName;
    int EngineSize = 0;
    QString FuelName;
    QString RatedConsumptionText;
    double RatedConsumption = 0;
    bool Decommissioned = false;

    /// A trailer has no fuel figures.
    bool isTrailer() const;

    bool operator==(const TAutoZaklad&) const = default;
};

enum class InspectionState { NotDue, Due, DueOnOtherVehicle };

/// An inspection that is marked to be watched in the statistics.
struct TStatProhlidkaItem {
    int Id = 0;
    int VehicleId = 0;
    QString VehicleName;
    QString Description;
    QDate DueDate;
    int DueOdometer = 0;
    bool HasDate = false;
    bool HasKm = false;
    int DaysLeft = 0;
    int KmLeft = 0;
    bool Overdue = false;
    InspectionState State = InspectionState::NotDue;

    bool operator==(const TStatProhlidkaItem&) const = default;
};

/// Of a fleet only the count, the summed price, the mean rated consumption and the inspections are filled.
struct TStatVozidloInfo : TAutoZaklad {
    bool IsFleet = false;
    int VehicleCount = 0;
    int LastOdometer = 0;
    std::vector<TStatProhlidkaItem> Inspections;

    bool operator==(const TStatVozidloInfo&) const = default;
};

/// The cheapest or the dearest refuelling.
struct TStatCenaExtrem {
    bool Valid = false;
    double PricePerLitre = 0;
    QDate Date;
    QString StationName;
    QString VehicleName;

    bool operator==(const TStatCenaExtrem&) const = default;
};

struct TStatSpotrebaPalivo {
    int RefuelCount = 0;
    int FullRefuelCount = 0;
    double Consumption = 0;
    bool Measured = false; ///< From full tank to full tank, not estimated from all litres.
    double RatedConsumption = 0;
    bool HasComparison = false;
    double DiffToRated = 0;
    double DiffToRatedPct = 0;
    double PricePerLitre = 0;
    TStatCenaExtrem Cheapest;
    TStatCenaExtrem Dearest;
    double Litres = 0;
    double ConsumptionLitres = 0; ///< Those that `Consumption` rests on.

    // For a single vehicle only.
    double RangeKm = 0;
    double ReserveRangeKm = 0;
    int NextRefuelOdometer = 0;
    bool HasNextRefuel = false;

    bool operator==(const TStatSpotrebaPalivo&) const = default;
};

struct TStatVernostProgramItem {
    QString Name;
    int Points = 0;

    bool operator==(const TStatVernostProgramItem&) const = default;
};

struct TStatPneuVernost {
    int SummerChanges = 0;
    double SummerKm = 0;
    int WinterChanges = 0;
    double WinterKm = 0;
    int UniversalChanges = 0;
    double UniversalKm = 0;
    int TyreChanges = 0;
    int LoyaltyPointsTotal = 0;
    std::vector<TStatVernostProgramItem> LoyaltyPrograms;

    bool operator==(const TStatPneuVernost&) const = default;
};

struct TStatBodCasovy {
    QDate Date;
    double Value = 0;
    QString Label; ///< The vehicle's name.

    bool operator==(const TStatBodCasovy&) const = default;
};

struct StatMonth {
    int Year = 0;
    int Month = 0;
    QString Label; ///< "03/2025"

    bool operator==(const StatMonth&) const = default;
};

struct TStatMesicniNakladyBod : StatMonth {
    double Fuel = 0;
    double Other = 0;
    double Repairs = 0;
    double Incomes = 0;

    double Costs() const { return Fuel + Other + Repairs; }
    double Balance() const { return Incomes - Costs(); }

    bool operator==(const TStatMesicniNakladyBod&) const = default;
};

struct TStatMesicniNajezdBod : StatMonth {
    double BusinessKm = 0;
    double PrivateKm = 0;

    double TotalKm() const { return BusinessKm + PrivateKm; }

    bool operator==(const TStatMesicniNajezdBod&) const = default;
};

/// A slice of the costs: an expense category, 0 for none, or the fuel.
struct TStatKategorieVydajuBod {
    int CategoryId = 0;
    bool IsFuel = false;
    QString Name;
    double Amount = 0;
    double Percent = 0;

    bool operator==(const TStatKategorieVydajuBod&) const = default;
};

/// Points and months run forward in time, and months without a record are absent. The largest slice comes first.
struct TStatGrafyData {
    std::vector<TStatBodCasovy> ConsumptionPoints;
    double AvgConsumption = 0;
    double RatedConsumption = 0;
    std::vector<TStatBodCasovy> PricePoints;
    std::vector<TStatMesicniNakladyBod> MonthlyCosts;
    std::vector<TStatKategorieVydajuBod> ExpenseCategories;
    std::vector<TStatMesicniNajezdBod> MonthlyDistance;

    bool operator==(const TStatGrafyData&) const = default;
};

struct TStatSrovnaniVozidloItem {
    int VehicleId = 0;
    QString Name;
    QString Plate;
    int VehicleTypeId = 0;
    bool IsTrailer = false;
    bool Decommissioned = false;
    double Consumption = 0;
    double CostPerKm = 0;
    double OperatingCosts = 0;
    double FuelCost = 0;
    double OtherCosts = 0;
    double RepairCosts = 0;
    double Distance = 0;
    int RefuelCount = 0;

    bool operator==(const TStatSrovnaniVozidloItem&) const = default;
};

struct TStatSrovnaniRidicItem {
    int DriverId = 0;
    QString Name;
    double Distance = 0;
    double BusinessKm = 0;
    double PrivateKm = 0;
    int TripCount = 0;
    qint64 MinutesOnRoad = 0;
    int RefuelCount = 0;
    double Litres = 0;
    double FuelCost = 0;

    bool operator==(const TStatSrovnaniRidicItem&) const = default;
};

enum class StatDistanceSource { None, Refuellings, Logbook };

/// The figures that add up from vehicles to a fleet.
struct StatTotals {
    QDate FirstDate;
    QDate LastDate;
    double Distance = 0;
    StatDistanceSource DistanceSource = StatDistanceSource::None;
    double FuelCost = 0;
    double OtherCosts = 0; ///< Expenses that no repair names.
    int RepairCount = 0;
    double RepairCosts = 0;
    double Incomes = 0;
    int TripCount = 0;
    int BusinessTripCount = 0;
    int PrivateTripCount = 0;
    double TripDistance = 0;
    double BusinessDistance = 0;
    double PrivateDistance = 0;
    qint64 MinutesOnRoad = 0;
    double TravelAllowances = 0;

    double OperatingCosts() const { return FuelCost + OtherCosts + RepairCosts; }

    /// Widens the span from `FirstDate` to `LastDate`.
    void ExtendDateSpan(QDate date);
    void add(const StatTotals& other);

    bool operator==(const StatTotals&) const = default;
};

struct TStatVysledek : StatTotals {
    TStatParams Params;
    TStatVozidloInfo Vehicle;
    TStatSpotrebaPalivo Fuel;
    int Days = 0;
    double Months = 0;
    double PurchasePrice = 0;
    double CostsWithPurchase = 0;
    double Balance = 0;
    double FuelCostPerKm = 0;
    double OperatingCostPerKm = 0;
    double CostWithPurchasePerKm = 0;
    double OperatingCostPerMonth = 0;
    double BusinessSharePct = 0;
    double PrivateSharePct = 0;
    double BusinessCosts = 0;
    double KmPerDay = 0;
    double KmPerTrip = 0;
    double AvgRefuelIntervalDays = 0;
    TStatPneuVernost TyresLoyalty;
    TStatGrafyData Charts;
    std::vector<TStatSrovnaniVozidloItem> VehicleComparison; ///< The whole fleet in any scope, dearest first.
    std::vector<TStatSrovnaniRidicItem> DriverComparison;    ///< The drivers of the scope, farthest first.

    bool operator==(const TStatVysledek&) const = default;
};

} // namespace karvon
