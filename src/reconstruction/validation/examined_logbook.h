#pragma once

#include "foundation/common/period.h"
#include "foundation/common/vat.h"
#include "reconstruction/vehicle_records.h"
#include "trips/rates/compensation.h"

namespace karvon {

/// A trip as the validator holds it; places and purpose are trimmed.
struct TJizdaValRec {
    int id = 0;
    QDateTime departure;
    QDateTime arrival;
    int odoStart = 0;
    int odoEnd = 0;
    QString placeFrom;
    QString via;
    QString placeTo;
    bool hasPurpose = false;
    bool business = false;
    bool isPrivate = false;
    FuelPriceSource priceSource{};
    CompensationType allowanceType{};
    double perKmRate = 0;
    double storedPerDiem = 0;
    double storedTotal = 0;

    QDate departureDay;
    QDate arrivalDay;
    bool owned = true; ///< Lies within the vehicle's time of ownership; most checks pass over the others.

    qint64 distance() const { return qint64{odoEnd} - odoStart; }
};

/// The ids of the seeded kinds of owner.
enum class OwnerKind { Private = 1, Company, LeasingCompany, Other };

/// What the checks take from outside the database.
struct ValidationSettings {
    QDate today;
    Jurisdiction jurisdiction{};
    int deviationPercent = 0; ///< How far consumption may stray from the reference.
    bool vatPayer = false;
    QString savedHomeBase; ///< Of the examined vehicle; empty when none was stored.

    /// As the program is set up now.
    static ValidationSettings current(int vehicleId);
};

/// All that the checks read, for one vehicle and period.
struct ExaminedLogbook {
    int vehicleId = 0;
    DateRange period;
    QDate today;
    Jurisdiction jurisdiction{};
    int deviationPercent = 0;
    bool vatPayer = false;

    VehicleDates dates;
    FuelFacts fuel;
    OwnerKind owner{};

    std::vector<TJizdaValRec> trips;    ///< Those that touch the period, by departure and reading.
    VehicleHistory history;             ///< The whole life of the vehicle.
    std::vector<TCarEvent> refuellings; ///< Those of the period, by day and reading.
    /// The stored rate of each refuelling paid in a foreign currency.
    QHash<int, std::optional<int>> foreignVatRates;

    // Known once the anchors have been loaded.
    QString homeBase;
    double referenceConsumption = 0;

    bool isCompanyVehicle() const { return owner == OwnerKind::Company; }

    /// Whether the receipts for fuel enter the accounts.
    bool fuelCostMatters() const;
};

/// What the checks take of each trip's allowance, read along with the vehicle's records (`columns`).
class TripAllowances {
public:
    TripExtras columns();
    void fill(TJizdaValRec& trip) const;

private:
    struct Allowance {
        bool isPrivate = false;
        FuelPriceSource priceSource{};
        CompensationType type{};
        double perKmRate = 0;
        double perDiem = 0;
        double total = 0;
    };
    QHash<int, Allowance> byTrip_;
};

/// Takes the period's share of the vehicle's records, and reads what only the checks need.
ExaminedLogbook LoadExaminedLogbook(db::Transaction& tx, int vehicleId, DateRange period, const VehicleRecords& records,
                                    const TripAllowances& allowances, const ValidationSettings& settings);

} // namespace karvon
