#pragma once

#include "foundation/common/phrases.h"
#include "foundation/lang/texts.h"
#include "report/report.h"
#include "statistics/tax/dataset.h"

// The texts that the PDF reports, the workbook and the dialog share.
namespace karvon::tax {

/// Stands for a figure that is not known.
inline const QString NoValue = "---";

/// A rate per kilometre in euros needs a third decimal.
inline int PerKmRateDecimals(Jurisdiction country) {
    return country == Jurisdiction::SK ? 3 : 2;
}

QString FuelModeCaption(FuelCostMode mode, Jurisdiction jurisdiction);
QString FuelPriceSourceCaption(FuelPriceSource source);

/// The date, with the time unless it is midnight.
QString TaxDateTimeText(const QDateTime& moment);

/// "62,50 %"
QString ShareText(double percent);
QString PeriodText(DateRange dates);
QString LockText(const TTaxVehicleInfo& vehicle);

/// Those of the taxpayer's numbers that are filled in and apply in the country. The labels carry their colon.
std::vector<report::Fact> TaxNumbers(const TTaxpayerInfo& taxpayer);

/// "Brno (Jihlava) – customer", with `viaLabel` before the places passed through.
QString DestinationText(const TTaxTripRow& trip, const QString& viaLabel = {});

/// "Praha – Brno (Jihlava)"
QString RouteText(const TTaxTripRow& trip);
QString TripTypeText(const TTaxTripRow& trip);
QString StationText(const TTaxFuelRow& fuel);

/// "180 000 -> 0 km"
QString ExchangeText(const TVymenaTachoVstup& exchange);

/// Why some refuellings are missing from the VAT summary; empty when none is.
QString ForeignVatNote(const TTaxVehicleDataset& data);

} // namespace karvon::tax
