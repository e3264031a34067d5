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
    double Net = 0;
    double Vat = 0;
    double Total = 0;

    /// Each sum stays rounded to cents.
    VatAmounts& operator+=(const VatAmounts& other);
};

struct TTaxTripRow {
    int Id = 0;
    QDateTime Departure;
    QDateTime Arrival;
    QString PlaceFrom;
    QString PlaceTo;
    QString Via;
    QString Contact; ///< "Company (person)"
    QString Purpose;
    QString Note;
    QString Driver;
    bool Business = false;
    int OdoStart = 0;
    int OdoEnd = 0;
    int Distance = 0; ///< Never negative.

    // For business trips only. What did not go into the allowance is 0.
    int FreeMeals = 0;
    karvon::FuelPriceSource FuelPriceSource = {};
    double PerKmRate = 0;
    double FuelPrice = 0;
    double Consumption = 0;
    TTripCompensation Allowance; ///< Recomputed from the above; only a stored meal allowance is kept.
    bool HasAllowance = false;
    bool TotalDiffers = false; ///< The stored total is not the recomputed one.
};

struct TTaxFuelRow : VatAmounts {
    QDate Date;
    int Odometer = 0;
    QString Station;
    QString Place;
    QString FuelName;
    double Litres = 0;
    double UnitPrice = 0; ///< Per volume unit in force.
    int VatRate = 0;
    QString ForeignCurrency;
    double ForeignAmount = 0;
    double ExchangeRate = 0;
    QString PaymentType;
    QString Driver;

    bool isForeign() const { return ForeignAmount > Negligible; }
};

struct TTaxExpenseRow : VatAmounts {
    QDate Date;
    QString Category;
    QString Description;
    int VatRate = 0;
};

// Each in the order of time.
std::vector<TTaxTripRow> LoadTripRows(db::Transaction& tx, const TTaxVehicleInfo& vehicle,
                                      const TTaxExportOptions& options);
std::vector<TTaxFuelRow> LoadFuelRows(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options);
std::vector<TTaxExpenseRow> LoadExpenseRows(db::Transaction& tx, int vehicleId, DateRange dates);

} // namespace karvon::tax
