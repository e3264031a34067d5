#pragma once

#include "foundation/vehicle_rules/odometer_exchange.h"
#include "statistics/tax/records.h"

namespace karvon::tax {

struct TTaxVatRecapRow : VatAmounts {
    int VatRate = 0;
};

/// Amounts by VAT rate, the highest first.
struct VatRecap {
    std::vector<TTaxVatRecapRow> rows;
    VatAmounts sum;
};

struct TTaxExpenseCatRecapRow : VatAmounts {
    QString Category;
};

/// Every record and figure of one vehicle and period. The PDF reports and the workbook only show it.
struct TTaxVehicleDataset {
    TTaxVehicleInfo Info;

    std::vector<TTaxTripRow> Trips;
    std::vector<TVymenaTachoVstup> TachoSwaps;
    std::optional<int> OdoFirst; ///< Neither reading is known without a trip.
    std::optional<int> OdoLast;
    int TotalKm = 0;
    int BusinessKm = 0;
    int PrivateKm = 0;
    double BusinessShare = 0; ///< Per cent.
    double PrivateShare = 0;

    std::vector<TTaxTripRow> AllowanceTrips; ///< The business trips that carry allowances.
    int AllowanceKm = 0;
    TTripCompensation AllowanceSum;
    int AllowanceMismatchCount = 0;

    std::vector<TTaxFuelRow> Fuel;
    VatAmounts FuelSum;
    double FuelLitres = 0;
    double AvgFuelPrice = 0;    ///< Per volume unit in force.
    double RealConsumption = 0; ///< Litres per 100 km; 0 when it cannot be told.
    VatRecap FuelVatRecap;      ///< For VAT payers. Foreign VAT cannot be deducted at home, so it is left out
    int ForeignVatCount = 0;    ///< and counted here.
    double ForeignVatTotal = 0;

    std::vector<TTaxExpenseRow> Expenses;
    VatAmounts ExpenseSum;
    VatRecap ExpenseVatRecap; ///< For VAT payers.
    std::vector<TTaxExpenseCatRecapRow> ExpenseCategoryRecap;
};

/// Nothing when the vehicle does not exist.
std::optional<TTaxVehicleDataset> LoadDataset(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options);

} // namespace karvon::tax
