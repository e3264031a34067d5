#pragma once

#include "foundation/common/period.h"
#include "foundation/db/transaction.h"
#include "statistics/tax/vehicle_info.h"
#include "trips/rates/compensation.h"

// The trips, refuellings and expenses of a tax period, each with the amounts that the pack shows.
namespace karvon::tax {

/// A foreign amount, exchange rate or volume up to this counts as not entered.
inline constexpr double Negligible = 0.0001;

/// The condition on `jizdy` for the parameters of `VehicleAndDays`: a trip belongs to the day of its arrival.
inline const QString TripsOfPeriod = "aid = :aid AND CAST(datum_prijezdu AS DATE) BETWEEN :od AND :do";

inline db::Parameters VehicleAndDays(int vehicleId, DateRange dates) {
    return {{"aid", vehicleId}, {"od", dates.from}, {"do", dates.to}};
}

struct VatAmounts {
    double net = 0;
    double vat = 0;
    double total = 0;

    /// Each sum stays rounded to cents.
    VatAmounts& operator+=(const VatAmounts& other);
};

struct TTaxTripRow {
    int id = 0;
    QDateTime departure;
    QDateTime arrival;
    QString placeFrom;
    QString placeTo;
    QString via;
    QString contact; ///< "Company (person)"
    QString purpose;
    QString note;
    QString driver;
    bool business = false;
    int odoStart = 0;
    int odoEnd = 0;
    int distance = 0; ///< Never negative.

    // For business trips only. What did not go into the allowance is 0.
    int freeMeals = 0;
    karvon::FuelPriceSource fuelPriceSource = {};
    double perKmRate = 0;
    double fuelPrice = 0;
    double consumption = 0;
    TTripCompensation allowance; ///< Recomputed from the above; only a stored meal allowance is kept.
    bool hasAllowance = false;
    bool totalDiffers = false; ///< The stored total is not the recomputed one.
};

struct TTaxFuelRow : VatAmounts {
    QDate date;
    int odometer = 0;
    QString station;
    QString place;
    QString fuelName;
    double litres = 0;
    double unitPrice = 0; ///< Per volume unit in force.
    int vatRate = 0;
    QString foreignCurrency;
    double foreignAmount = 0;
    double exchangeRate = 0;
    QString paymentType;
    QString driver;

    bool isForeign() const { return foreignAmount > Negligible; }
};

struct TTaxExpenseRow : VatAmounts {
    QDate date;
    QString category;
    QString description;
    int vatRate = 0;
};

// Each in the order of time.
std::vector<TTaxTripRow> LoadTripRows(db::Transaction& tx, const TTaxVehicleInfo& vehicle,
                                      const TTaxExportOptions& options);
std::vector<TTaxFuelRow> LoadFuelRows(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options);
std::vector<TTaxExpenseRow> LoadExpenseRows(db::Transaction& tx, int vehicleId, DateRange dates);

} // namespace karvon::tax
