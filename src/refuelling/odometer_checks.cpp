#include "refuelling/odometer_checks.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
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
    struct Span {
        QDate left;
        int start = 0;
        int end = 0;
    };
    const QString trips = "SELECT datum_odjezdu, tachometr_start, datum_prijezdu, tachometr_cil FROM jizdy "
                          "WHERE aid = :aid AND datum_odjezdu IS NOT NULL AND datum_prijezdu IS NOT NULL "
                          "AND tachometr_start IS NOT NULL AND tachometr_cil IS NOT NULL AND ";
    const db::Parameters parameters{{"aid", vehicleId}, {"den", entered.day}, {"den_po", entered.day.addDays(1)}};
    // The first trip in the order asked for that this odometer showed.
    const auto first = [&](const QString& conditionAndOrder) -> std::optional<Span> {
        db::Statement rows(tx, trips + conditionAndOrder);
        rows.execute(parameters);
        while (rows.next()) {
            const Span span{rows.date(0), rows.integer(1), rows.integer(3)};
            if (meter.showed({span.left, span.start}))
                return span;
        }
        return std::nullopt;
    };
    // Sorted as the indexes by vehicle and day are, the nearest trips come first and the rest are never read.
    const std::optional<Span> before =
        first("datum_prijezdu < :den ORDER BY aid DESC, datum_prijezdu DESC, tachometr_cil DESC");
    const std::optional<Span> after = first("datum_odjezdu >= :den_po ORDER BY aid, datum_odjezdu, tachometr_start");
    // A trip over the whole day is found among those that arrive after it; "+ 0" keeps the engine from also walking
    // every trip that departed before it.
    const std::optional<Span> over = first("datum_odjezdu + 0 < :den AND datum_prijezdu >= :den_po");

    int lower = before ? before->end : meter.firstReading();
    int upper = after ? after->start : meter.lastReading();
    if (over) {
        lower = std::max(lower, over->start);
        upper = std::min(upper, over->end);
    }
    if (entered.reading >= lower && entered.reading <= upper)
        return std::nullopt;
    if (!after && !over && !meter.removed)
        return OdometerProblem(lng::Dialogs("dlgRefOdometerLogBookErrorAtLeast").format(GroupedCount(lower)));
    return OdometerProblem(lng::Dialogs("dlgRefOdometerLogBookError").format(GroupedCount(lower), GroupedCount(upper)));
}

std::optional<Problem> CheckAgainstRefuellings(std::span<const TCarEvent> others, const Meter& meter,
                                               DatedReading entered) {
    // The refuellings come by day and reading, so the last lower and the first higher one are the neighbours.
    DatedReading previous{meter.fitted ? meter.fitted->datum : QDate(), meter.firstReading()};
    std::optional<DatedReading> higher;
    for (const TCarEvent& other : others) {
        const DatedReading taken{other.date, other.odometer};
        // An import stores 0 for a reading that it does not know: such a refuelling is no neighbour.
        if (!IsKnownReading(taken.reading) || !meter.showed(taken))
            continue;
        if (taken.reading == entered.reading)
            return OdometerProblem(
                lng::Dialogs("dlgRefOdometerExists").format(DayText(taken.day), GroupedCount(taken.reading)));
        if (taken.reading < entered.reading)
            previous = taken;
        if (taken.reading > entered.reading && !higher)
            higher = taken;
    }
    const DatedReading next =
        higher.value_or(DatedReading{meter.removed ? meter.removed->datum : Today(), meter.lastReading()});

    if (entered.reading >= meter.firstReading() && entered.reading <= meter.lastReading() &&
        entered.day >= previous.day && entered.day <= next.day)
        return std::nullopt;
    // Without a later refuelling or a later odometer, only the day bounds the reading from above.
    if (!higher && !meter.removed)
        return OdometerProblem(lng::Dialogs("dlgRefOdometerDateExcludedNoNext")
                                   .format(DayText(previous.day), GroupedCount(previous.reading), DayText(next.day),
                                           DayText(entered.day), GroupedCount(entered.reading)));
    return OdometerProblem(lng::Dialogs("dlgRefOdometerDateExcluded")
                               .format(DayText(previous.day), GroupedCount(previous.reading), DayText(next.day),
                                       GroupedCount(next.reading), DayText(entered.day),
                                       GroupedCount(entered.reading)));
}

} // namespace karvon
