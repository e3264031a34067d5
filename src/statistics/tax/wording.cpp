#include "statistics/tax/wording.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "trips/trip.h"

namespace karvon::tax {
namespace {

const QString Dash = " – ";

QString ViaText(const TTaxTripRow& trip, const QString& label = {}) {
    return trip.Via.isEmpty() ? QString() : " (" + label + trip.Via + ')';
}

} // namespace

QString FuelModeCaption(FuelCostMode mode, Jurisdiction jurisdiction) {
    switch (mode) {
    case FuelCostMode::Full:
        return lng::Dialogs("dlgTaxFuelMode100");
    case FuelCostMode::Proportional:
        return lng::Dialogs("dlgTaxFuelModeProportional");
    case FuelCostMode::FlatRate:
        return jurisdiction == Jurisdiction::SK
                   ? lng::Dialogs("dlgTaxFuelModeFlatRateSK", "80 % paušalizácia výdavkov na PHL (SK)")
                   : lng::Dialogs("dlgTaxFuelModeFlatRate");
    }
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
    return moment.time() == QTime(0, 0) ? FormatDate(moment.date()) : FormatDateTime(moment);
}

QString ShareText(double percent) {
    return FormatFixed(percent, 2) + " %";
}

QString PeriodText(DateRange dates) {
    return FormatDate(dates.from) + Dash + FormatDate(dates.to);
}

QString LockText(const TTaxVehicleInfo& vehicle) {
    if (!vehicle.PeriodLockDate.isValid())
        return lng::Other("dlgTaxHdrNotLocked");
    return lng::Other("dlgTaxHdrLockUntil").format(FormatDate(vehicle.PeriodLockDate));
}

std::vector<report::Fact> TaxNumbers(const TTaxpayerInfo& taxpayer) {
    std::vector<report::Fact> numbers{{lng::Dialogs("dlgTaxICO"), taxpayer.ICO},
                                      {lng::Dialogs("dlgTaxDIC"), taxpayer.DIC}};
    if (taxpayer.isSlovak())
        numbers.push_back({lng::Dialogs("dlgTaxICDPH"), taxpayer.ICDPH});
    std::erase_if(numbers, [](const report::Fact& number) { return number.value.isEmpty(); });
    return numbers;
}

QString DestinationText(const TTaxTripRow& trip, const QString& viaLabel) {
    return Joined({trip.PlaceTo + ViaText(trip, viaLabel), trip.Contact}, Dash);
}

QString RouteText(const TTaxTripRow& trip) {
    return trip.PlaceFrom + Dash + trip.PlaceTo + ViaText(trip);
}

QString TripTypeText(const TTaxTripRow& trip) {
    return TripTypeName(trip.Business ? TripType::Business : TripType::Private);
}

QString StationText(const TTaxFuelRow& fuel) {
    return Joined({fuel.Station, fuel.Place}, ", ");
}

QString ExchangeText(const TVymenaTachoVstup& exchange) {
    return FormatText("%s -> %s %s", FormatNumber(exchange.TachoStare), FormatNumber(exchange.TachoNove),
                      KilometreUnit());
}

QString ForeignVatNote(const TTaxVehicleDataset& data) {
    if (data.ForeignVatCount == 0)
        return {};
    return lng::Other("dlgTaxRecapForeignVatExcluded",
                      "Pozor: %d× tankování v cizí měně (celkem %s) mělo zadanou nenulovou sazbu DPH a bylo vyřazeno z "
                      "tuzemské rekapitulace DPH (zahraniční DPH nelze odečíst v tuzemském přiznání).")
        .format(data.ForeignVatCount, FormatMoney(data.ForeignVatTotal));
}

} // namespace karvon::tax
