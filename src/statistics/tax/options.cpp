/*
 * Carries the taxpayer and fuel mode to and from the settings, and checks a set of options before
 * an export. The Remembered functions read back what RememberOptions stored. OptionsFor leaves the
 * fuel mode, dates, reports and vehicles at their defaults; CheckOptions refuses such options
 * until the caller has filled in the vehicles and reports.
 */
#include "statistics/tax/options.h"

#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/tax.h"
#include "foundation/lang/texts.h"
#include "trips/rates/travel_rates.h"

namespace karvon::tax {

TTaxpayerInfo RememberedTaxpayer() {
    const std::optional<QString> code = settings::TaxJurisdiction.stored();
    // The language decides only while no code is stored; a stored code that cannot be parsed gives
    // CZ.
    return {.jurisdiction = code ? ParseJurisdiction(*code).value_or(Jurisdiction::CZ)
                                 : JurisdictionFromLanguage(CurrentLanguage()),
            .companyName = settings::TaxpayerName.get(),
            .ico = settings::TaxpayerIco.get(),
            .dic = settings::TaxpayerDic.get(),
            .icdph = settings::TaxpayerIcDph.get(),
            .address = settings::TaxpayerAddress.get(),
            .vatPayer = VatPayer()};
}

FuelCostMode RememberedFuelMode() {
    // The setting is a plain number that may match no mode, so anything but the two known
    // alternatives counts as Full.
    const auto mode = static_cast<FuelCostMode>(settings::TaxFuelMode.get());
    return mode == FuelCostMode::Proportional || mode == FuelCostMode::FlatRate ? mode : FuelCostMode::Full;
}

void RememberOptions(const TTaxExportOptions& options) {
    const TTaxpayerInfo& taxpayer = options.taxpayer;
    settings::TaxJurisdiction.set(JurisdictionCode(taxpayer.jurisdiction));
    settings::TaxpayerName.set(taxpayer.companyName);
    settings::TaxpayerIco.set(taxpayer.ico);
    settings::TaxpayerDic.set(taxpayer.dic);
    settings::TaxpayerIcDph.set(taxpayer.icdph);
    settings::TaxpayerAddress.set(taxpayer.address);
    settings::TaxFuelMode.set(static_cast<int>(options.fuelMode));
}

TTaxExportOptions OptionsFor(const TTaxpayerInfo& taxpayer) {
    return {.taxpayer = taxpayer,
            .outputFolder = ExportDir(),
            .priceDecimals = settings::PriceDecimals.get(),
            .selfEmployed = !taxpayer.isSlovak() && IsSelfEmployedMode()};
}

// Returns the first problem only, in the order vehicles, dates, reports, formats. A period of a
// single day passes, as the dates may be equal.
std::optional<Problem> CheckOptions(const TTaxExportOptions& options) {
    if (options.vehicleIds.empty())
        return Problem{lng::Dialogs("dlgTaxErrNoVehicle"), "clbVehicles"};
    if (options.dates.from > options.dates.to)
        return Problem{lng::Dialogs("dlgTaxErrInvalidDates"), "dtpDateFrom"};
    if (!options.reports)
        return Problem{lng::Dialogs("dlgTaxErrNoReport"), "chkRepLogbook"};
    if (!options.makePdf && !options.makeXlsx)
        return Problem{lng::Dialogs("dlgTaxErrNoFormat"), "chkFmtPDF"};
    return std::nullopt;
}

bool IsOtherCountrysCurrency(Jurisdiction jurisdiction, const QString& currency) {
    const QStringList otherCountrys =
        jurisdiction == Jurisdiction::SK ? QStringList{"czk", "kč", "kc"} : QStringList{"eur", "€"};
    // Blanks and letter case are evened out first, so " EUR " counts as foreign to a Czech
    // taxpayer.
    return otherCountrys.contains(QString::fromUtf8(currency.trimmed().toUtf8().toLower()));
}

} // namespace karvon::tax
