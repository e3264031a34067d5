#pragma once

#include "foundation/db/transaction.h"
#include "statistics/tax/options.h"

namespace karvon::tax {

/// As seeded in `majitele`.
enum class Owner { Private = 1, Company, LeasingCompany, Other };

/// A vehicle as the pack describes it.
struct TTaxVehicleInfo {
    int id = 0;
    QString name;
    QString plate;
    QString vin;
    QString fuelName;
    Owner ownerId = Owner::Other;
    QString ownerName;
    int vehicleType = 0;
    QString normConsumptionText;
    double normConsumption = 0; ///< Litres per 100 km; 0 when the text holds none.
    double winterSurcharge = 0; ///< Per cent.
    QDate periodLockDate;       ///< Invalid while no period is closed.
    bool decommissioned = false;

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
