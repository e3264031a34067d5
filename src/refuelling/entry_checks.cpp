#include "refuelling/entry_checks.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/lang/common_texts.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "foundation/vehicle_rules/odometer.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "refuelling/odometer_checks.h"
#include "refuelling/plausibility.h"

namespace karvon {
namespace {

struct Requirement {
    bool met;
    QString message;
    const char* field;
};

std::optional<Problem> FirstUnmet(std::initializer_list<Requirement> requirements) {
    for (const Requirement& requirement : requirements) {
        if (!requirement.met)
            return Problem{requirement.message, requirement.field, Severity::Error};
    }
    return std::nullopt;
}

std::optional<Problem> CheckDate(db::Transaction& tx, const Refuelling& refuelling) {
    if (auto problem = CheckRefuellingDay(refuelling.date))
        return problem;
    const QDate stored = tx.scalar<QDate>("SELECT datum FROM tankovani WHERE id = :id", {{"id", refuelling.id}})
                             .value_or(refuelling.date);
    return CheckVehicleDateEdit(tx, refuelling.vehicleId, refuelling.date, stored);
}

std::optional<Problem> CheckRequiredFields(const Refuelling& refuelling) {
    const auto& [total, volume, unitPrice] = refuelling.prices;
    const QString noTotal = lng::Dialogs("dlgRefNoTotalPrice");
    const QString noVolume = lng::Dialogs("dlgRefNoFuelVolume");
    const QString noUnitPrice = lng::Dialogs("dlgRefNoPricePerL").format(VolumeUnit());
    return FirstUnmet({
        {refuelling.odometer.has_value(), lng::Dialogs("dlgRefNoOdometer"), "ledTachometr"},
        {total.has_value(), noTotal, "ledCena"},
        {volume.has_value(), noVolume, "ledLitru"},
        {unitPrice.has_value(), noUnitPrice, "ledCenaZaLitr"},
        {refuelling.fuelId > 0, lng::Dialogs("dlgRefCantFindFuel"), "cboTypPHM"},
        {refuelling.paymentId > 0, lng::Dialogs("dlgRefCantFindPayment"), "cboPlatba"},
        {refuelling.stationId > 0, lng::Dialogs("dlgRefCantFindStation"), "cboPumpa"},
        {volume > 0, noVolume, "ledLitru"},
        {total > 0, noTotal, "ledCena"},
        {unitPrice > 0, noUnitPrice, "ledCenaZaLitr"},
    });
}

std::optional<Problem> CheckTank(db::Transaction& tx, const Refuelling& refuelling, const RefuellingPrompts& prompts) {
    return CheckTankVolume(LoadFuelFacts(tx, refuelling.vehicleId).tankVolume, refuelling.litres(), prompts.warn);
}

std::optional<Problem> CheckFigures(const Refuelling& refuelling) {
    const TVatSplit split = FillVatSplit(VatPayer(), Round2(refuelling.homeTotal()), refuelling.netPrice.value_or(0),
                                         refuelling.vatRate, refuelling.netPriceFixed);
    return CheckStoredFigures(refuelling.odometer.value_or(0), refuelling.litres(), split.gross, split.net);
}

std::optional<Problem> CheckPayment(const Refuelling& refuelling) {
    const bool splitFits = !VatPayer() || !refuelling.netPriceFixed ||
                           VatConsistent(refuelling.homeTotal(), refuelling.netPrice.value_or(0), refuelling.vatRate);
    return FirstUnmet({
        {!refuelling.foreign || !refuelling.currency.isEmpty(), lng::Dialogs("dlgRefNoForeignCurrency"), "cboCiziMena"},
        {refuelling.homeRate() > 0, lng::Dialogs("dlgRefNoXChangeRate"), "ledKurz"},
        {splitFits, InvalidVatSplitText, "ledCenaBezDph"},
    });
}

/// Of the vehicle's other refuellings, those that the checks of an entered one can find, in the order of the history:
/// every one at or above its reading, the last one below it that its odometer showed, and the last few prices of its
/// fuel. A full tank is judged against the whole history.
std::vector<TCarEvent> LoadComparedRefuellings(db::Transaction& tx, const Refuelling& refuelling, const Meter& meter,
                                               DatedReading entered) {
    constexpr int ComparedPrices = 3;
    const db::Parameters parameters{
        {"id", refuelling.id}, {"den", entered.day}, {"tachometr", entered.reading}, {"phm", refuelling.fuelId}};
    // Newest first, as the index by vehicle and day is walked.
    const QString newestFirst = " ORDER BY aid DESC, datum DESC, tachometr DESC";
    std::vector<TCarEvent> compared;
    const auto read = [&](const QString& condition, const std::function<bool(const TCarEvent&)>& more) {
        ReadRefuellingEvents(tx, refuelling.vehicleId, "id <> :id AND " + condition, parameters, [&](TCarEvent event) {
            const bool goOn = more(event);
            compared.push_back(std::move(event));
            return goOn;
        });
    };
    read("tachometr >= :tachometr", [](const TCarEvent&) { return true; });
    // "+ 0" keeps the engine from gathering every refuelling below the reading by the index by reading first.
    read("tachometr + 0 < :tachometr AND tachometr <> 0" + newestFirst, [&](const TCarEvent& event) {
        return !meter.showed({event.date, event.odometer});
    });
    // Prices of the same day and reading stand in the order of their ids, so all of those of the last one count. "+ 0"
    // keeps the engine from gathering the fuel's refuellings of every vehicle, or those below the reading, first; the
    // day alone bounds the walk down the index by vehicle and day.
    int prices = 0;
    std::pair<QDate, int> lastPrice;
    read("phm + 0 = :phm AND cena_za_l > 0 AND datum <= :den AND (datum < :den OR tachometr + 0 < :tachometr)" +
             newestFirst,
         [&](const TCarEvent& event) {
             const std::pair taken(event.date, event.odometer);
             if (prices >= ComparedPrices && taken != lastPrice)
                 return false;
             ++prices;
             lastPrice = taken;
             return true;
         });
    std::ranges::sort(compared, std::less{}, HistoryOrder);
    const auto [first, last] = std::ranges::unique(compared, {}, &TCarEvent::id);
    compared.erase(first, last);
    return compared;
}

/// Every other refuelling of the vehicle in the order of the history, as a full tank is judged against them all, with
/// only what the checks look at: the day, reading, volume and fullness, the fuel and the price of a litre.
std::vector<TCarEvent> LoadHistoryToCompare(db::Transaction& tx, const Refuelling& refuelling) {
    std::vector<TCarEvent> history =
        tx.all("SELECT id, datum, tachometr, litru, plna, cena_za_l, phm FROM tankovani WHERE aid = :aid AND id <> :id",
               {{"aid", refuelling.vehicleId}, {"id", refuelling.id}}, [](const db::Row& row) {
                   return TCarEvent{.id = row.integer(0),
                                    .date = row.date(1),
                                    .odometer = row.integer(2),
                                    .litres = row.real(3),
                                    .fullTank = IsFullTankMark(row.text(4)),
                                    .pricePerLitre = row.real(5),
                                    .fuelId = row.integer(6)};
               });
    std::ranges::sort(history, std::less{}, HistoryOrder);
    return history;
}

QString WarningsQuestion(const QStringList& warnings) {
    return QStringList{lng::Dialogs("dlgRefWarnHeader"), "- " + warnings.join("\n\n- "),
                       lng::Dialogs("dlgRefWarnSaveAnyway")}
        .join("\n\n");
}

} // namespace

std::optional<Problem> CheckRefuellingDay(QDate date) {
    if (date > Today())
        return Problem{lng::Dialogs("dlgRefFutureDate"), "dtpDatum", Severity::Error};
    return std::nullopt;
}

std::optional<Problem> CheckStoredFigures(int odometer, double litres, double homeTotal, double homeNet) {
    const auto tooLarge = [](double value, const char* field) {
        return Problem{lng::Dialogs("dlgValueTooLarge").format(FormatTrimmed(value, 3)), field, Severity::Error};
    };
    if (odometer < 0 || odometer > MaxOdometerReading)
        return tooLarge(odometer, "ledTachometr");
    if (!(Round2(litres) > 0))
        return Problem{lng::Dialogs("dlgRefNoFuelVolume"), "ledLitru", Severity::Error};
    if (!(Round2(homeTotal) > 0))
        return Problem{lng::Dialogs("dlgRefNoTotalPrice"), "ledCena", Severity::Error};
    // The columns: litres NUMERIC(9,2), prices NUMERIC(12,2), the price of a litre NUMERIC(9,3).
    if (!FitsNumericColumn(litres, 9, 2))
        return tooLarge(litres, "ledLitru");
    if (!FitsNumericColumn(homeTotal, 12, 2))
        return tooLarge(homeTotal, "ledCena");
    if (!FitsNumericColumn(homeNet, 12, 2))
        return tooLarge(homeNet, "ledCenaBezDph");
    if (!FitsNumericColumn(homeTotal / litres, 9, 3))
        return tooLarge(homeTotal / litres, "ledCenaZaLitr");
    return std::nullopt;
}

std::optional<Problem> CheckTankVolume(int tankVolume, double litres, const std::function<void(const QString&)>& warn) {
    if (tankVolume <= 0 || litres <= tankVolume)
        return std::nullopt;
    if (settings::CheckTankVolume.get())
        return Problem{lng::Dialogs("dlgRefWrongRefueling"), "ledLitru", Severity::Error};
    if (warn)
        warn(lng::Dialogs("dlgRefWrongRefuelingNote"));
    return std::nullopt;
}

std::optional<Problem> CheckRefuellingFields(db::Transaction& tx, const Refuelling& refuelling,
                                             const RefuellingPrompts& prompts) {
    if (auto problem = CheckDate(tx, refuelling))
        return problem;
    if (auto problem = CheckRequiredFields(refuelling))
        return problem;
    if (auto problem = CheckTank(tx, refuelling, prompts))
        return problem;
    if (auto problem = CheckPayment(refuelling))
        return problem;
    if (auto problem = CheckFigures(refuelling))
        return problem;
    return CheckDocuments(refuelling.documents);
}

std::optional<Problem> CheckRefuellingAgainstRecords(db::Transaction& tx, const Refuelling& refuelling,
                                                     const RefuellingPrompts& prompts) {
    VehicleHistory others{.exchanges = LoadOdometerExchanges(tx, refuelling.vehicleId)};
    const DatedReading entered{refuelling.date, refuelling.odometer.value_or(0)};
    const Meter meter(others.exchanges, entered);
    others.refuellings = refuelling.fullTank ? LoadHistoryToCompare(tx, refuelling)
                                             : LoadComparedRefuellings(tx, refuelling, meter, entered);

    // A refuelling kept without a reading has none to fit the logbook, the other refuellings or the vehicle's start.
    if (IsKnownReading(entered.reading)) {
        if (auto problem = CheckAgainstLogbook(tx, refuelling.vehicleId, meter, entered))
            return problem;
        if (auto problem = CheckAgainstRefuellings(others.refuellings, meter, entered))
            return problem;
        if (!ConfirmVehicleStart(tx, refuelling.vehicleId, entered.day, entered.reading, meter.fitted.has_value(),
                                 prompts.askVehicleStart))
            return Problem{};
    }
    const QStringList warnings = CheckPlausibility(refuelling, LoadFuelFacts(tx, refuelling.vehicleId), others);
    if (!warnings.isEmpty() && !prompts.confirm(WarningsQuestion(warnings)))
        return Problem{};
    return std::nullopt;
}

} // namespace karvon
