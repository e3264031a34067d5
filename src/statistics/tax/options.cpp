#include "statistics/tax/options.h"

#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/tax.h"
#include "foundation/lang/texts.h"
#include "trips/rates/travel_rates.h"

namespace karvon::tax {

TTaxpayerInfo RememberedTaxpayer() {
    const std::optional<QString> code = settings::TaxJurisdiction.stored();
    return {.Jurisdiction = code ? ParseJurisdiction(*code).value_or(Jurisdiction::CZ)
                                 : JurisdictionFromLanguage(CurrentLanguage()),
            .CompanyName = settings::TaxpayerName.get(),
            .ICO = settings::TaxpayerIco.get(),
            .DIC = settings::TaxpayerDic.get(),
            .ICDPH = settings::TaxpayerIcDph.get(),
            .Address = settings::TaxpayerAddress.get(),
            .VatPayer = VatPayer()};
}

FuelCostMode RememberedFuelMode() {
    const auto mode = static_cast<FuelCostMode>(settings::TaxFuelMode.get());
    return mode == FuelCostMode::Proportional || mode == FuelCostMode::FlatRate ? mode : FuelCostMode::Full;
}

void RememberOptions(const TTaxExportOptions& options) {
    const TTaxpayerInfo& taxpayer = options.Taxpayer;
    settings::TaxJurisdiction.set(JurisdictionCode(taxpayer.Jurisdiction));
    settings::TaxpayerName.set(taxpayer.CompanyName);
    settings::TaxpayerIco.set(taxpayer.ICO);
    settings::TaxpayerDic.set(taxpayer.DIC);
    settings::TaxpayerIcDph.set(taxpayer.ICDPH);
    settings::TaxpayerAddress.set(taxpayer.Address);
    settings::TaxFuelMode.set(static_cast<int>(options.FuelMode));
}

TTaxExportOptions OptionsFor(const TTaxpayerInfo& taxpayer) {
    return {.Taxpayer = taxpayer,
            .OutputFolder = ExportDir(),
            .PriceDecimals = settings::PriceDecimals.get(),
            .SelfEmployed = !taxpayer.isSlovak() && IsSelfEmployedMode()};
}

std::optional<Problem> CheckOptions(const TTaxExportOptions& options) {
    if (options.VehicleIds.empty())
        return Problem{lng::Dialogs("dlgTaxErrNoVehicle"), "clbVehicles"};
    if (options.Dates.from > options.Dates.to)
        return Problem{lng::Dialogs("dlgTaxErrInvalidDates"), "dtpDateFrom"};
    if (!options.Reports)
        return Problem{lng::Dialogs("dlgTaxErrNoReport"), "chkRepLogbook"};
    if (!options.MakePdf && !options.MakeXlsx)
        return Problem{lng::Dialogs("dlgTaxErrNoFormat"), "chkFmtPDF"};
    return std::nullopt;
}

bool IsOtherCountrysCurrency(Jurisdiction jurisdiction, const QString& currency) {
    const QStringList otherCountrys =
        jurisdiction == Jurisdiction::SK ? QStringList{"czk", "kč", "kc"} : QStringList{"eur", "€"};
    return otherCountrys.contains(QString::fromUtf8(currency.trimmed().toUtf8().toLower()));
}

} // namespace karvon::tax
