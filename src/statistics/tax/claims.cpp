/*
 * Works out what a vehicle's fuel and other expenses let the taxpayer claim, from sums already in
 * the dataset. The fuel mode decides the path: Full makes no claim, Proportional sends both kinds
 * of cost through ProportionalClaim, and the flat rate gives a note, with an amount only for
 * Slovak fuel. An absent claim therefore differs from one that has a note but no amounts.
 */
#include "statistics/tax/claims.h"

#include "report/captions.h"
#include "statistics/tax/wording.h"

#include <cmath>

namespace karvon::tax {
namespace {

// Must agree with the 80 % written in the Slovak texts below.
constexpr double SlovakFlatRate = 0.8;

constexpr TextKey FuelShareLabel = lng::Other("dlgTaxRecapPropIncomeTax", "Daňově uznatelný výdaj PHM (daň z příjmů)");
constexpr TextKey ExpenseShareLabel =
    lng::Other("dlgTaxRecapPropExpIncomeTax", "Poměrná část provozních výdajů (daň z příjmů)");
constexpr TextKey VatShareLabel = lng::Other("dlgTaxRecapPropVat", "Poměrný nárok na odpočet tuzemské DPH");
constexpr TextKey SlovakFlatRateLabel =
    lng::Other("dlgTaxRecapFlatRate80SK", "Daňovo uznateľný výdavok PHL (80 % paušál)");
constexpr TextKey SlovakFuelNote = lng::Other(
    "dlgTaxRecapFlatRateNoteSK",
    "Uplatnenie výdavkov na PHL formou 80 % paušalizácie podľa § 19 ods. 2 písm. l) bod 3 zákona č. 595/2003 Z. z.");
constexpr TextKey SlovakExpenseNote = lng::Other(
    "dlgTaxRecapExpFlatRateSK", "Upozornenie (SK): Pri uplatnení paušalizácie 80 % podľa § 19 ods. 2 písm. t) ZDP SR "
                                "sa ostatné prevádzkové výdavky krátia na 80 %.");
constexpr TextKey CzechExpenseNote =
    lng::Other("dlgTaxRecapExpFlatRateCZ",
               "Upozornění (CZ): Při paušálním výdaji na dopravu (§ 24 odst. 2 písm. zt) ZDP) nelze uplatnit parkovné; "
               "při kráceném paušálu (4 000 Kč/měs.) se ostatní provozní výdaje krátí na 80 %.");

/// A VAT payer gets the VAT back, so it is no cost.
double DeductibleCost(const VatAmounts& amounts, const TTaxpayerInfo& taxpayer) {
    return taxpayer.vatPayer ? amounts.net : amounts.total;
}

/// Czechia rounds the share of VAT up to a whole per cent.
double VatShare(double businessShare, const TTaxpayerInfo& taxpayer) {
    constexpr double FloatingError = 1e-9;
    // The tiny deduction keeps a share that is 60 but for a floating-point error from becoming 61,
    // while 60.2 still does. The Slovak share stays unrounded.
    return taxpayer.isSlovak() ? businessShare : std::clamp(std::ceil(businessShare - FloatingError), 0.0, 100.0);
}

ClaimedAmount ShareOf(const QString& label, double percent, double amount) {
    // The label shows the percentage that the amount was reckoned with: 61 % of 210 gives 128.10.
    return {report::WithUnit(label, ShareText(percent)), Round2(percent / 100 * amount)};
}

std::optional<Claim> ProportionalClaim(const TTaxVehicleDataset& data, const TTaxExportOptions& options,
                                       const QString& label, const VatAmounts& costs, const VatRecap& domestic) {
    // Without kilometres there is no business share to apply, so no claim is made rather than one
    // of zero.
    if (data.totalKm <= 0)
        return std::nullopt;
    Claim claim{FuelModeNote(data, options),
                {ShareOf(label, data.businessShare, DeductibleCost(costs, options.taxpayer))}};
    // VAT has a line of its own, whose percentage can differ from the one for costs: outside
    // Slovakia a share of 60.2 claims 60.2 % of the costs but 61 % of the VAT.
    if (domestic.sum.vat > 0)
        claim.amounts.push_back(
            ShareOf(VatShareLabel, VatShare(data.businessShare, options.taxpayer), domestic.sum.vat));
    return claim;
}

} // namespace

QString FuelModeNote(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    if (options.fuelMode == FuelCostMode::Proportional)
        return lng::Other("dlgTaxRecapProportionalNote").format(data.businessShare);
    if (options.fuelMode == FuelCostMode::FlatRate)
        return options.taxpayer.isSlovak() ? SlovakFuelNote : lng::Other("dlgTaxRecapFlatRateNote");
    // Full costs need no explanation, so the note is empty.
    return {};
}

std::optional<Claim> FuelClaim(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    if (data.fuel.empty() || options.fuelMode == FuelCostMode::Full)
        return std::nullopt;
    if (options.fuelMode == FuelCostMode::Proportional)
        return ProportionalClaim(data, options, FuelShareLabel, data.fuelSum, data.fuelVatRecap);
    // Outside Slovakia the flat rate leaves the amounts empty, and the claim carries only the
    // note.
    Claim claim{FuelModeNote(data, options), {}};
    // Fuel for 1,000 net gives a VAT payer 800; one who does not pay VAT starts from the total
    // instead.
    if (options.taxpayer.isSlovak())
        claim.amounts = {
            {SlovakFlatRateLabel, Round2(SlovakFlatRate * DeductibleCost(data.fuelSum, options.taxpayer))}};
    return claim;
}

std::optional<Claim> ExpenseClaim(const TTaxVehicleDataset& data, const TTaxExportOptions& options) {
    if (data.expenses.empty() || options.fuelMode == FuelCostMode::Full)
        return std::nullopt;
    if (options.fuelMode == FuelCostMode::Proportional)
        return ProportionalClaim(data, options, ExpenseShareLabel, data.expenseSum, data.expenseVatRecap);
    // Under the flat rate, expenses get a note for the country and no amount.
    return Claim{options.taxpayer.isSlovak() ? SlovakExpenseNote : CzechExpenseNote, {}};
}

} // namespace karvon::tax
