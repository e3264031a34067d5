#pragma once

#include "foundation/common/period.h"
#include "foundation/common/problem.h"
#include "foundation/common/vat.h"

#include <QFlags>

// What one tax-office pack is made of, and for whom.
namespace karvon::tax {

/// How fuel costs are claimed, as stored in the settings.
enum class FuelCostMode { Full, Proportional, FlatRate };

enum TaxReport {
    TaxReportLogbook = 1,
    TaxReportFuel = 2,
    TaxReportTravel = 4,
    TaxReportExpenses = 8,
};
using TaxReports = QFlags<TaxReport>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TaxReports)

struct TTaxpayerInfo {
    karvon::Jurisdiction Jurisdiction = karvon::Jurisdiction::CZ;
    QString CompanyName;
    QString ICO;
    QString DIC;
    QString ICDPH; ///< The Slovak VAT number.
    QString Address;
    bool VatPayer = false;

    bool isSlovak() const { return Jurisdiction == karvon::Jurisdiction::SK; }
};

struct TTaxExportOptions {
    TTaxpayerInfo Taxpayer;
    DateRange Dates;
    QString PeriodLabel; ///< For file names.
    FuelCostMode FuelMode = FuelCostMode::Full;
    TaxReports Reports;
    bool MakePdf = true;
    bool MakeXlsx = true;
    bool MakeZip = false;
    QString OutputFolder;
    int PriceDecimals = 2;
    bool SelfEmployed = false; ///< Only ever set for a Czech taxpayer.
    std::vector<int> VehicleIds;
};

TTaxpayerInfo RememberedTaxpayer();
FuelCostMode RememberedFuelMode();

/// Puts the taxpayer and the fuel mode into the settings. Being a VAT payer stays the settings dialog's to say.
void RememberOptions(const TTaxExportOptions& options);

/// Options for this taxpayer with all that follows from the settings filled in.
TTaxExportOptions OptionsFor(const TTaxpayerInfo& taxpayer);

std::optional<Problem> CheckOptions(const TTaxExportOptions& options);

/// Whether the currency is that of the other country, whose amounts would mix with this one's allowance rates.
bool IsOtherCountrysCurrency(Jurisdiction jurisdiction, const QString& currency);

} // namespace karvon::tax
