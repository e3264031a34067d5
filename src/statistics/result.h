#pragma once

// What the statistics found out. Distances are kilometres, volumes litres and consumption litres per 100 km, whatever
// units are shown; a date that is not known is invalid.

#include "statistics/params.h"

#include <QString>

#include <vector>

namespace karvon {

/// The master data of a vehicle.
struct TAutoZaklad {
    int id = 0;
    QString name;
    QString plate;
    QString vin;
    int yearMade = 0;
    QDate purchaseDate;
    double purchasePrice = 0;
    int tankVolume = 0;
    double reserveVolume = 0;
    int odometer = 0;
    int vehicleTypeId = 0;
    QString vehicleTypeName;
    QString ownerName;
    int engineSize = 0;
    QString fuelName;
    QString ratedConsumptionText;
    double ratedConsumption = 0;
    bool decommissioned = false;

    /// A trailer has no fuel figures.
    bool isTrailer() const;

    bool operator==(const TAutoZaklad&) const = default;
};

enum class InspectionState { NotDue, Due, DueOnOtherVehicle };

/// An inspection that is marked to be watched in the statistics.
struct TStatProhlidkaItem {
    int id = 0;
    int vehicleId = 0;
    QString vehicleName;
    QString description;
    QDate dueDate;
    int dueOdometer = 0;
    bool hasDate = false;
    bool hasKm = false;
    int daysLeft = 0;
    int kmLeft = 0;
    bool overdue = false;
    InspectionState state = InspectionState::NotDue;

    bool operator==(const TStatProhlidkaItem&) const = default;
};

/// Of a fleet only the count, the summed price, the mean rated consumption and the inspections are filled.
struct TStatVozidloInfo : TAutoZaklad {
    bool isFleet = false;
    int vehicleCount = 0;
    int lastOdometer = 0;
    std::vector<TStatProhlidkaItem> inspections;

    bool operator==(const TStatVozidloInfo&) const = default;
};

/// The cheapest or the dearest refuelling.
struct TStatCenaExtrem {
    bool valid = false;
    double pricePerLitre = 0;
    QDate date;
    QString stationName;
    QString vehicleName;

    bool operator==(const TStatCenaExtrem&) const = default;
};

struct TStatSpotrebaPalivo {
    int refuelCount = 0;
    int fullRefuelCount = 0;
    double consumption = 0;
    bool measured = false; ///< From full tank to full tank, not estimated from all litres.
    double ratedConsumption = 0;
    bool hasComparison = false;
    double diffToRated = 0;
    double diffToRatedPct = 0;
    double pricePerLitre = 0;
    TStatCenaExtrem cheapest;
    TStatCenaExtrem dearest;
    double litres = 0;
    double consumptionLitres = 0; ///< Those that `Consumption` rests on.

    // For a single vehicle only.
    double rangeKm = 0;
    double reserveRangeKm = 0;
    int nextRefuelOdometer = 0;
    bool hasNextRefuel = false;

    bool operator==(const TStatSpotrebaPalivo&) const = default;
};

struct TStatVernostProgramItem {
    QString name;
    int points = 0;

    bool operator==(const TStatVernostProgramItem&) const = default;
};

struct TStatPneuVernost {
    int summerChanges = 0;
    double summerKm = 0;
    int winterChanges = 0;
    double winterKm = 0;
    int universalChanges = 0;
    double universalKm = 0;
    int tyreChanges = 0;
    int loyaltyPointsTotal = 0;
    std::vector<TStatVernostProgramItem> loyaltyPrograms;

    bool operator==(const TStatPneuVernost&) const = default;
};

struct TStatBodCasovy {
    QDate date;
    double value = 0;
    QString label; ///< The vehicle's name.

    bool operator==(const TStatBodCasovy&) const = default;
};

struct StatMonth {
    int year = 0;
    int month = 0;
    QString label; ///< "03/2025"

    bool operator==(const StatMonth&) const = default;
};

struct TStatMesicniNakladyBod : StatMonth {
    double fuel = 0;
    double other = 0;
    double repairs = 0;
    double incomes = 0;

    double costs() const { return fuel + other + repairs; }
    double balance() const { return incomes - costs(); }

    bool operator==(const TStatMesicniNakladyBod&) const = default;
};

struct TStatMesicniNajezdBod : StatMonth {
    double businessKm = 0;
    double privateKm = 0;

    double totalKm() const { return businessKm + privateKm; }

    bool operator==(const TStatMesicniNajezdBod&) const = default;
};

/// A slice of the costs: an expense category, 0 for none, or the fuel.
struct TStatKategorieVydajuBod {
    int categoryId = 0;
    bool isFuel = false;
    QString name;
    double amount = 0;
    double percent = 0;

    bool operator==(const TStatKategorieVydajuBod&) const = default;
};

/// Points and months run forward in time, and months without a record are absent. The largest slice comes first.
struct TStatGrafyData {
    std::vector<TStatBodCasovy> consumptionPoints;
    double avgConsumption = 0;
    double ratedConsumption = 0;
    std::vector<TStatBodCasovy> pricePoints;
    std::vector<TStatMesicniNakladyBod> monthlyCosts;
    std::vector<TStatKategorieVydajuBod> expenseCategories;
    std::vector<TStatMesicniNajezdBod> monthlyDistance;

    bool operator==(const TStatGrafyData&) const = default;
};

struct TStatSrovnaniVozidloItem {
    int vehicleId = 0;
    QString name;
    QString plate;
    int vehicleTypeId = 0;
    bool isTrailer = false;
    bool decommissioned = false;
    double consumption = 0;
    double costPerKm = 0;
    double operatingCosts = 0;
    double fuelCost = 0;
    double otherCosts = 0;
    double repairCosts = 0;
    double distance = 0;
    int refuelCount = 0;

    bool operator==(const TStatSrovnaniVozidloItem&) const = default;
};

struct TStatSrovnaniRidicItem {
    int driverId = 0;
    QString name;
    double distance = 0;
    double businessKm = 0;
    double privateKm = 0;
    int tripCount = 0;
    qint64 minutesOnRoad = 0;
    int refuelCount = 0;
    double litres = 0;
    double fuelCost = 0;

    bool operator==(const TStatSrovnaniRidicItem&) const = default;
};

enum class StatDistanceSource { None, Refuellings, Logbook };

/// The figures that add up from vehicles to a fleet.
struct StatTotals {
    QDate firstDate;
    QDate lastDate;
    double distance = 0;
    StatDistanceSource distanceSource = StatDistanceSource::None;
    double fuelCost = 0;
    double otherCosts = 0; ///< Expenses that no repair names.
    int repairCount = 0;
    double repairCosts = 0;
    double incomes = 0;
    int tripCount = 0;
    int businessTripCount = 0;
    int privateTripCount = 0;
    double tripDistance = 0;
    double businessDistance = 0;
    double privateDistance = 0;
    qint64 minutesOnRoad = 0;
    double travelAllowances = 0;

    double operatingCosts() const { return fuelCost + otherCosts + repairCosts; }

    /// Widens the span from `FirstDate` to `LastDate`.
    void extendDateSpan(QDate date);
    void add(const StatTotals& other);

    bool operator==(const StatTotals&) const = default;
};

struct TStatVysledek : StatTotals {
    TStatParams params;
    TStatVozidloInfo vehicle;
    TStatSpotrebaPalivo fuel;
    int days = 0;
    double months = 0;
    double purchasePrice = 0;
    double costsWithPurchase = 0;
    double balance = 0;
    double fuelCostPerKm = 0;
    double operatingCostPerKm = 0;
    double costWithPurchasePerKm = 0;
    double operatingCostPerMonth = 0;
    double businessSharePct = 0;
    double privateSharePct = 0;
    double businessCosts = 0;
    double kmPerDay = 0;
    double kmPerTrip = 0;
    double avgRefuelIntervalDays = 0;
    TStatPneuVernost tyresLoyalty;
    TStatGrafyData charts;
    std::vector<TStatSrovnaniVozidloItem> vehicleComparison; ///< The whole fleet in any scope, dearest first.
    std::vector<TStatSrovnaniRidicItem> driverComparison;    ///< The drivers of the scope, farthest first.

    bool operator==(const TStatVysledek&) const = default;
};

} // namespace karvon
