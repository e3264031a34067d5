#pragma once

#include "foundation/db/transaction.h"
#include "statistics/tax/options.h"

namespace karvon::tax {

/// As seeded in `majitele`.
enum class Owner { Private = 1, Company, LeasingCompany, Other };

/// A vehicle as the pack describes it.
struct TTaxVehicleInfo {
    int Id = 0;
    QString Name;
    QString Plate;
    QString Vin;
    QString FuelName;
    Owner OwnerId = Owner::Other;
    QString OwnerName;
    int VehicleType = 0;
    QString NormConsumptionText;
    double NormConsumption = 0; ///< Litres per 100 km; 0 when the text holds none.
    double WinterSurcharge = 0; ///< Per cent.
    QDate PeriodLockDate;       ///< Invalid while no period is closed.
    bool Decommissioned = false;

    bool isTrailer() const;

    /// "Name [plate]"
    QString caption() const;

    /// Those of the reports that this vehicle has: a trailer keeps only expenses.
    TaxReports applicable(TaxReports reports) const { return isTrailer() ? reports & TaxReportExpenses : reports; }
};

std::optional<TTaxVehicleInfo> LoadVehicleInfo(db::Transaction& tx, int vehicleId);

/// Sorted by name.
std::vector<TTaxVehicleInfo> LoadVehicleInfos(db::Transaction& tx, bool withDecommissioned);

} // namespace karvon::tax
