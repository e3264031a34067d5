#include "refuelling/odometer_checks.h"

#include "foundation/common/clock.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

Problem OdometerProblem(const QString& message) {
    return {message, "ledTachometr", Severity::Error};
}

QString DayText(QDate day) {
    return day.isValid() ? day.toString("dd.MM.yyyy") : "-";
}

} // namespace

Meter::Meter(std::span<const TVymenaTachoVstup> exchanges, DatedReading taken) {
    for (const TVymenaTachoVstup& exchange : exchanges) {
        if (IsAfterExchange(exchange, taken.day, taken.reading)) {
            fitted = exchange;
            removed.reset();
        } else if (!removed) {
            removed = exchange;
        }
    }
}

bool Meter::showed(DatedReading other) const {
    return (!fitted || IsAfterExchange(*fitted, other.day, other.reading)) &&
           (!removed || !IsAfterExchange(*removed, other.day, other.reading));
}

std::optional<Problem> CheckAgainstLogbook(db::Transaction& tx, int vehicleId, const Meter& meter,
                                           DatedReading entered) {
    using Stop = std::pair<QDateTime, int>;
    std::optional<Stop> lastArrival;
    std::optional<Stop> nextDeparture;
    std::optional<std::pair<int, int>> underWay;
    tx.forEach("SELECT datum_odjezdu, tachometr_start, datum_prijezdu, tachometr_cil FROM jizdy WHERE aid = :aid "
               "AND datum_odjezdu IS NOT NULL AND datum_prijezdu IS NOT NULL "
               "AND tachometr_start IS NOT NULL AND tachometr_cil IS NOT NULL",
               {{"aid", vehicleId}}, [&](const db::Row& row) {
                   const Stop departure{row.dateTime(0), row.integer(1)};
                   const Stop arrival{row.dateTime(2), row.integer(3)};
                   const QDate left = row.date(0);
                   const QDate arrived = row.date(2);
                   if (!meter.showed({left, departure.second}))
                       return;
                   if (arrived < entered.day)
                       lastArrival = std::max(lastArrival.value_or(arrival), arrival);
                   if (left > entered.day)
                       nextDeparture = std::min(nextDeparture.value_or(departure), departure);
                   if (left < entered.day && arrived > entered.day && !underWay)
                       underWay = {departure.second, arrival.second};
               });

    int lower = lastArrival ? lastArrival->second : meter.firstReading();
    int upper = nextDeparture ? nextDeparture->second : meter.lastReading();
    if (underWay) {
        lower = std::max(lower, underWay->first);
        upper = std::min(upper, underWay->second);
    }
    if (entered.reading < lower || entered.reading > upper)
        return OdometerProblem(lng::Dialogs("dlgRefOdometerLogBookError").format(lower, upper));
    return std::nullopt;
}

std::optional<Problem> CheckAgainstRefuellings(std::span<const TCarEvent> others, const Meter& meter,
                                               DatedReading entered) {
    // The refuellings come by day and reading, so the last lower and the first higher one are the neighbours.
    DatedReading previous{meter.fitted ? meter.fitted->Datum : QDate(), meter.firstReading()};
    std::optional<DatedReading> higher;
    for (const TCarEvent& other : others) {
        const DatedReading taken{other.Date, other.Odometer};
        if (!meter.showed(taken))
            continue;
        if (taken.reading == entered.reading)
            return OdometerProblem(lng::Dialogs("dlgRefOdometerExists").format(DayText(taken.day), taken.reading));
        // An import stores 0 for a reading that it does not know.
        if (taken.reading < entered.reading && taken.reading != 0)
            previous = taken;
        if (taken.reading > entered.reading && !higher)
            higher = taken;
    }
    const DatedReading next =
        higher.value_or(DatedReading{meter.removed ? meter.removed->Datum : Today(), meter.lastReading()});

    if (entered.reading >= meter.firstReading() && entered.reading <= meter.lastReading() &&
        entered.day >= previous.day && entered.day <= next.day)
        return std::nullopt;
    return OdometerProblem(lng::Dialogs("dlgRefOdometerDateExcluded")
                               .format(DayText(previous.day), previous.reading, DayText(next.day), next.reading,
                                       DayText(entered.day), entered.reading));
}

} // namespace karvon
