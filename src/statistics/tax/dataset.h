#pragma once

#include "foundation/vehicle_rules/odometer_exchange.h"
#include "statistics/tax/records.h"

namespace karvon::tax {

struct TTaxVatRecapRow : VatAmounts {
    int vatRate = 0;
};

/// Amounts by VAT rate, the highest first.
struct VatRecap {
    std::vector<TTaxVatRecapRow> rows;
    VatAmounts sum;
};

struct TTaxExpenseCatRecapRow : VatAmounts {
    QString category;
};

/// Every record and figure of one vehicle and period. The PDF reports and the workbook only show it.
struct TTaxVehicleDataset {
    TTaxVehicleInfo info;

    std::vector<TTaxTripRow> trips;
    std::vector<TVymenaTachoVstup> tachoSwaps;
    std::optional<int> odoFirst; ///< Neither reading is known without a trip.
    std::optional<int> odoLast;
    int totalKm = 0;
    int businessKm = 0;
    int privateKm = 0;
    double businessShare = 0; ///< Per cent.
    double privateShare = 0;

    std::vector<TTaxTripRow> allowanceTrips; ///< The business trips that carry allowances.
    int allowanceKm = 0;
    TTripCompensation allowanceSum;
    int allowanceMismatchCount = 0;

    std::vector<TTaxFuelRow> fuel;
    VatAmounts fuelSum;
    double fuelLitres = 0;
    double avgFuelPrice = 0;    ///< Per volume unit in force.
    double realConsumption = 0; ///< Litres per 100 km; 0 when it cannot be told.
    VatRecap fuelVatRecap;      ///< For VAT payers. Foreign VAT cannot be deducted at home, so it is left out
    int foreignVatCount = 0;    ///< and counted here.
    double foreignVatTotal = 0;

    std::vector<TTaxExpenseRow> expenses;
    VatAmounts expenseSum;
    VatRecap expenseVatRecap; ///< For VAT payers.
    std::vector<TTaxExpenseCatRecapRow> expenseCategoryRecap;
};

/// Nothing when the vehicle does not exist.
std::optional<TTaxVehicleDataset> LoadDataset(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options);

} // namespace karvon::tax
