#pragma once

#include "statistics/tax/vehicle_info.h"

// The periods that the dialog offers and the reports that it suggests.
namespace karvon::tax {

enum class PeriodType { Year, Quarter, Month, Custom };

struct TaxPeriod {
    DateRange dates;
    QString label; ///< "2025", "2025_Q4", "2025_03" or "20250101-20250331".
};

TaxPeriod YearPeriod(int year);
TaxPeriod QuarterPeriod(int year, int quarter);
TaxPeriod MonthPeriod(int year, int month);
TaxPeriod CustomPeriod(DateRange dates);

/// From 1 to 4.
int QuarterOf(QDate date);

/// The years with a trip, refuelling or expense, newest first, after the present one when that has none.
std::vector<int> LoadYears(db::Transaction& tx);

/// The reports that these vehicles usually need. Expenses that are in `chosen` stay.
TaxReports SuggestReports(db::Transaction& tx, const std::vector<TTaxVehicleInfo>& vehicles, DateRange dates,
                          TaxReports chosen);

/// Several vehicles or reports make enough files to be worth packing.
bool SuggestZip(const TTaxExportOptions& options);

} // namespace karvon::tax
