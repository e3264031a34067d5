/*
 * Turns enum values and dataset rows into the texts shown to the user, so that the same fact reads
 * alike wherever it appears. The functions keep no state and take their captions from the language
 * texts. Some return an empty string when there is nothing to say, and callers test for that.
 */
#include "statistics/tax/wording.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "trips/trip.h"

namespace karvon::tax {
namespace {

const QString Dash = " – ";

QString ViaText(const TTaxTripRow& trip, const QString& label = {}) {
    // The leading space and the brackets belong to the optional part, so a trip without stops
    // leaves no empty "()" behind.
    return trip.via.isEmpty() ? QString() : " (" + label + trip.via + ')';
}

} // namespace

QString FuelModeCaption(FuelCostMode mode, Jurisdiction jurisdiction) {
    switch (mode) {
    case FuelCostMode::Full:
        return lng::Dialogs("dlgTaxFuelMode100");
    case FuelCostMode::Proportional:
        return lng::Dialogs("dlgTaxFuelModeProportional");
    case FuelCostMode::FlatRate:
        // The country matters for the flat rate alone; the other modes ignore it.
        return jurisdiction == Jurisdiction::SK
                   ? lng::Dialogs("dlgTaxFuelModeFlatRateSK", "80 % paušalizácia výdavkov na PHL (SK)")
                   : lng::Dialogs("dlgTaxFuelModeFlatRate");
    }
    // Reached just for a value outside the enumerators. Having no default case lets the compiler
    // warn when a new mode is not handled.
    return {};
}

QString FuelPriceSourceCaption(FuelPriceSource source) {
    switch (source) {
    case FuelPriceSource::FuelSrcDecree:
        return lng::Other("FuelSrcDecree");
    case FuelPriceSource::FuelSrcReceipt:
        return lng::Other("FuelSrcReceipt");
    case FuelPriceSource::FuelSrcCompanyCard:
        return lng::Other("FuelSrcCompanyCard");
    }
    return {};
}

QString TaxDateTimeText(const QDateTime& moment) {
    // Midnight counts as "no time entered", so a moment at exactly 00:00 shows its date alone,
    // while 00:01 keeps the time.
    return moment.time() == QTime(0, 0) ? FormatDate(moment.date()) : FormatDateTime(moment);
}

QString ShareText(double percent) {
    // Expects per cent, not a fraction: 62.5 stands for 62.5 %, whereas 0.625 would print as less
    // than one per cent.
    return FormatFixed(percent, 2) + " %";
}

QString PeriodText(DateRange dates) {
    return FormatDate(dates.from) + Dash + FormatDate(dates.to);
}

QString LockText(const TTaxVehicleInfo& vehicle) {
    if (!vehicle.periodLockDate.isValid())
        return lng::Other("dlgTaxHdrNotLocked");
    return lng::Other("dlgTaxHdrLockUntil").format(FormatDate(vehicle.periodLockDate));
}

std::vector<report::Fact> TaxNumbers(const TTaxpayerInfo& taxpayer) {
    std::vector<report::Fact> numbers{{lng::Dialogs("dlgTaxICO"), taxpayer.ico},
                                      {lng::Dialogs("dlgTaxDIC"), taxpayer.dic}};
    // The form keeps this number when the country is switched away from Slovakia, so the country
    // has to be checked as well as the text.
    if (taxpayer.isSlovak())
        numbers.push_back({lng::Dialogs("dlgTaxICDPH"), taxpayer.icdph});
    std::erase_if(numbers, [](const report::Fact& number) { return number.value.isEmpty(); });
    return numbers;
}

QString DestinationText(const TTaxTripRow& trip, const QString& viaLabel) {
    // The contact is joined after the place and its stops: "Brno", via "Jihlava", with the label
    // "via " becomes "Brno (via Jihlava)" before the contact is added.
    return Joined({trip.placeTo + ViaText(trip, viaLabel), trip.contact}, Dash);
}

QString RouteText(const TTaxTripRow& trip) {
    return trip.placeFrom + Dash + trip.placeTo + ViaText(trip);
}

QString TripTypeText(const TTaxTripRow& trip) {
    return TripTypeName(trip.business ? TripType::Business : TripType::Private);
}

QString StationText(const TTaxFuelRow& fuel) {
    return Joined({fuel.station, fuel.place}, ", ");
}

QString ExchangeText(const TVymenaTachoVstup& exchange) {
    return FormatText("%s -> %s %s", FormatNumber(exchange.tachoStare), FormatNumber(exchange.tachoNove),
                      KilometreUnit());
}

QString ForeignVatNote(const TTaxVehicleDataset& data) {
    // AddVatSummary() relies on this being empty to leave the note out.
    if (data.foreignVatCount == 0)
        return {};
    return lng::Other("dlgTaxRecapForeignVatExcluded",
                      "Pozor: %d× tankování v cizí měně (celkem %s) mělo zadanou nenulovou sazbu DPH a bylo vyřazeno z "
                      "tuzemské rekapitulace DPH (zahraniční DPH nelze odečíst v tuzemském přiznání).")
        .format(data.foreignVatCount, FormatMoney(data.foreignVatTotal));
}

} // namespace karvon::tax
