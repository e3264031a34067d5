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
    karvon::Jurisdiction jurisdiction = karvon::Jurisdiction::CZ;
    QString companyName;
    QString ico;
    QString dic;
    QString icdph; ///< The Slovak VAT number.
    QString address;
    bool vatPayer = false;

    bool isSlovak() const { return jurisdiction == karvon::Jurisdiction::SK; }
};

struct TTaxExportOptions {
    TTaxpayerInfo taxpayer;
    DateRange dates;
    QString periodLabel; ///< For file names.
    FuelCostMode fuelMode = FuelCostMode::Full;
    TaxReports reports;
    bool makePdf = true;
    bool makeXlsx = true;
    bool makeZip = false;
    QString outputFolder;
    int priceDecimals = 2;
    bool selfEmployed = false; ///< Only ever set for a Czech taxpayer.
    std::vector<int> vehicleIds;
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
