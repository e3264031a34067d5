#include "trips/trip_checks.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/common/period.h"
#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "trips/allowance_form.h"
#include "trips/trip_spans.h"

namespace karvon {
namespace {

using Verdict = std::optional<Problem>;

/// The time of one odometer, between two exchanges. Readings compare only within it.
using Era = TOdometerExchangeInfo;

constexpr char StartField[] = "ledTachoStart";
constexpr char EndField[] = "ledTachoCil";
constexpr char DepartureDayField[] = "dtpDatumOdjezdu";
constexpr char DepartureTimeField[] = "dtpCasOdjezdu";
constexpr char ArrivalDayField[] = "dtpDatumPrijezdu";
constexpr char ArrivalTimeField[] = "dtpCasPrijezdu";

Problem Refusal(const QString& message, const QString& field) {
    return {message, field, Severity::Error};
}

/// Whether a reading can be compared with the trip's. The day of an exchange may hold readings of both odometers.
bool IsOfSameEra(const Trip& trip, const Era& era, DatedReading other) {
    if ((era.foundAfter && other.day >= era.afterDate) || (era.foundBefore && other.day < era.beforeDate))
        return false;
    if (!era.foundBefore || other.day > era.beforeDate)
        return true;
    const TVymenaTachoVstup exchange{.datum = era.beforeDate, .tachoStare = era.beforeOld, .tachoNove = era.beforeNew};
    return IsAfterExchange(exchange, other.day, other.reading) ||
           !IsAfterExchange(exchange, trip.departure.date(), *trip.startOdometer);
}

/// A trip may be moved neither into a closed period nor out of it.
Verdict CheckVehicleDates(db::Transaction& tx, const Trip& trip) {
    const VehicleDates dates = LoadVehicleDates(tx, trip.vehicleId);
    if (Verdict problem = CheckVehicleDateEdit(dates, trip.departure.date(), trip.arrival.date()))
        return problem;
    const std::optional<Trip> stored = LoadTrip(tx, trip.id);
    if (!stored || !stored->departure.isValid())
        return std::nullopt;
    return CheckVehicleDateEdit(dates, stored->departure.date(), stored->arrival.date());
}

Verdict CheckFields(const Trip& trip) {
    if (!trip.startOdometer || !trip.endOdometer)
        return Refusal(lng::Dialogs("dlgRBEStartingEndingOdometer"), trip.startOdometer ? EndField : StartField);
    if (trip.endOdometer == trip.startOdometer)
        return Refusal(lng::Dialogs("dlgRBESameOdometers"), EndField);
    if (trip.endOdometer < trip.startOdometer)
        return Refusal(lng::Dialogs("dlgRBEHigherStartingOdometer"), EndField);
    if (trip.departure.date() > Today())
        return Refusal(lng::Dialogs("dlgRefFutureDate"), DepartureDayField);
    if (trip.arrival.date() > Today())
        return Refusal(lng::Dialogs("dlgRefFutureDate"), ArrivalDayField);
    if (trip.arrival < trip.departure)
        return Refusal(lng::Dialogs("dlgRBEIncorrectDates"), ArrivalTimeField);
    if (trip.arrival == trip.departure)
        return Refusal(lng::Dialogs("dlgRBESameDates"), ArrivalTimeField);
    return std::nullopt;
}

Verdict CheckExchanges(const Trip& trip, const Era& era) {
    if (era.foundBefore && trip.startOdometer < era.beforeNew) {
        return Refusal(
            lng::Dialogs("dlgRBEDataErrorOdoExchange").format(GroupedCount(era.beforeNew), FormatDate(era.beforeDate)),
            StartField);
    }
    if (era.foundAfter && (trip.arrival.date() >= era.afterDate || trip.endOdometer > era.afterOld)) {
        return Refusal(lng::Dialogs("dlgRBEDataErrorOdoExchangeNext")
                           .format(GroupedCount(era.afterOld), FormatDate(era.afterDate)),
                       EndField);
    }
    return std::nullopt;
}

Verdict CheckVehicleIsFree(db::Transaction& tx, const TripSpan& trip, const TripSpans& others) {
    const TripSpan* found = FindSimultaneous(others, trip);
    if (!found)
        return std::nullopt;
    const Trip other = LoadTrip(tx, found->id).value();
    return Refusal(lng::Dialogs("dlgRBEVehicleTimeCollision")
                       .format(FormatDateTime(other.departure), FormatDateTime(other.arrival), other.from, other.via,
                               other.to, other.purpose, other.note),
                   DepartureTimeField);
}

Verdict CheckReadingsAreFree(db::Transaction& tx, const TripSpan& trip, const TripSpans& others) {
    const auto found = std::ranges::find_if(
        others, [&](const TripSpan& other) { return trip.start < other.end && trip.end > other.start; });
    if (found == others.end())
        return std::nullopt;
    const Trip other = LoadTrip(tx, found->id).value();
    return Refusal(lng::Dialogs("dlgRBEOdometerRangeCollision")
                       .format(other.from, other.via, other.to, other.purpose, GroupedCount(found->start),
                               GroupedCount(found->end), other.note),
                   StartField);
}

/// The readings at which the trip before ended and the trip after starts.
struct Neighbours {
    std::optional<int> previousEnd;
    std::optional<int> nextStart;
};

Neighbours FindNeighbours(const TripSpan& trip, const TripSpans& others) {
    const TripSpan* previous = nullptr;
    const TripSpan* next = nullptr;
    for (const TripSpan& other : others) {
        if (other.arrival <= trip.departure &&
            (!previous || std::tie(other.arrival, other.end) > std::tie(previous->arrival, previous->end)))
            previous = &other;
        if (other.departure >= trip.arrival &&
            (!next || std::tie(other.departure, other.start) < std::tie(next->departure, next->start)))
            next = &other;
    }
    return {previous ? std::optional(previous->end) : std::nullopt, next ? std::optional(next->start) : std::nullopt};
}

Verdict CheckContinuity(const TripSpan& trip, const Neighbours& around, const Era& era) {
    const int lowest = around.previousEnd.value_or(era.beforeNew);
    const int highest = around.nextStart.value_or(era.afterOld);
    if (lowest <= trip.start && trip.end <= highest)
        return std::nullopt;
    if (!around.nextStart && !era.foundAfter)
        return Refusal(lng::Dialogs("dlgRBEOdoDateCollisionAtLeast").format(GroupedCount(lowest)), StartField);
    return Refusal(lng::Dialogs("dlgRBEOdoDateCollisionDetailed").format(GroupedCount(lowest), GroupedCount(highest)),
                   StartField);
}

Verdict ConfirmGaps(const TripSpan& trip, const Neighbours& around, const Confirmation& confirm) {
    QStringList gaps;
    if (const int end = around.previousEnd.value_or(trip.start); end < trip.start)
        gaps << lng::Dialogs("dlgRBEGapBeforeWarning").format(trip.start - end, end, trip.start);
    if (const int start = around.nextStart.value_or(trip.end); trip.end < start)
        gaps << lng::Dialogs("dlgRBEGapAfterWarning").format(start - trip.end, trip.end, start);
    if (gaps.isEmpty() || !settings::WarnOdometerGap.get() ||
        confirm(gaps.join('\n') + "\n\n" + lng::Dialogs("dlgRBEGapSaveQuestion").text()))
        return std::nullopt;
    return Problem();
}

Verdict CheckAgainstTrips(db::Transaction& tx, const Trip& trip, const Era& era, const Confirmation& confirmGaps) {
    const TripSpan span = SpanOf(trip);
    const auto comparable = [&](const TripSpan& other) {
        return IsOfSameEra(trip, era, {other.departureDay(), other.start});
    };
    TripSpans others = LoadSpansAround(tx, trip.vehicleId, span, comparable);
    if (Verdict problem = CheckVehicleIsFree(tx, span, others))
        return problem;

    std::erase_if(others, [&](const TripSpan& other) { return other.id == trip.id || !comparable(other); });
    if (Verdict problem = CheckReadingsAreFree(tx, span, others))
        return problem;
    const Neighbours around = FindNeighbours(span, others);
    if (Verdict problem = CheckContinuity(span, around, era))
        return problem;
    return ConfirmGaps(span, around, confirmGaps);
}

Verdict CheckDriverIsFree(db::Transaction& tx, const Trip& trip) {
    const auto otherId = tx.scalar<int>(
        "SELECT FIRST 1 id FROM jizdy WHERE rid = :rid AND id <> :id "
        "AND datum_odjezdu < :prijezd AND datum_prijezdu > :odjezd",
        {{"rid", trip.driver.id}, {"id", trip.id}, {"odjezd", trip.departure}, {"prijezd", trip.arrival}});
    if (!otherId)
        return std::nullopt;
    const Trip other = LoadTrip(tx, *otherId).value();
    return Refusal(lng::Dialogs("dlgRBEDriverCollision")
                       .format(VehicleNameOfTrip(tx, other.id), FormatDateTime(other.departure),
                               FormatDateTime(other.arrival), other.from, other.via, other.to, other.purpose,
                               other.note),
                   "ledRidic");
}

/// The days between the last refuelling of the era at or below a reading and the first above it. The last is the newest
/// of the era at or below it, the first the earliest of those above it. Each walks an index of its own, so that near
/// the end of the history neither reads more than a few refuellings.
DateRange DaysAround(db::Transaction& tx, const Trip& trip, const Era& era, int reading) {
    const db::Parameters parameters{
        {"aid", trip.vehicleId}, {"tachometr", reading}, {"od", era.beforeDate}, {"do", era.afterDate}};
    // The day of an exchange holds readings of both odometers, which `IsOfSameEra` tells apart.
    const auto inEra = [&](const QString& day) {
        return QString(era.foundBefore ? " AND " + day + " >= :od" : "") +
               (era.foundAfter ? " AND " + day + " < :do" : "");
    };
    const QString refuellings = "SELECT datum, tachometr FROM tankovani WHERE aid = :aid";
    const auto ofEra = [&](const db::Row& row) { return IsOfSameEra(trip, era, {row.date(0), row.integer(1)}); };

    // From the newest day down, by the index by vehicle and day; "+ 0" keeps the engine from first gathering every
    // refuelling below the reading by the index by reading.
    std::optional<QDate> last;
    // A refuelling stored without a reading lies nowhere on the odometer.
    db::Statement below(tx, refuellings + inEra("datum") +
                                " AND tachometr + 0 <= :tachometr AND tachometr + 0 > 0 "
                                "ORDER BY aid DESC, datum DESC, tachometr DESC");
    below.execute(parameters);
    while (!last && below.next()) {
        if (ofEra(below))
            last = below.date(0);
    }
    // By the index by reading; "+ 0" keeps the engine from first gathering the whole era by the index by day. The
    // readings of an odometer before an exchange may all lie above, and are read.
    std::optional<QDate> first;
    tx.forEach(refuellings + inEra("datum + 0") + " AND tachometr > :tachometr", parameters, [&](const db::Row& row) {
        if (ofEra(row))
            first = std::min(first.value_or(row.date(0)), row.date(0));
    });
    return {last.value_or(era.foundBefore ? era.beforeDate : QDate(1900, 1, 1)),
            first.value_or(era.foundAfter ? era.afterDate : Today())};
}

Verdict CheckAgainstRefuellings(db::Transaction& tx, const Trip& trip, const Era& era) {
    // A refuelling at the very start reading came before the trip, one at the very end reading after it.
    const DateRange start = DaysAround(tx, trip, era, *trip.startOdometer);
    const DateRange end = DaysAround(tx, trip, era, *trip.endOdometer - 1);
    if (start.contains(trip.departure.date()) && end.contains(trip.arrival.date()))
        return std::nullopt;
    return Refusal(lng::Dialogs("dlgRBECollisionRefuelingLogDetailed")
                       .format(FormatDate(start.from), FormatDate(start.to), FormatDate(end.from), FormatDate(end.to)),
                   DepartureDayField);
}

} // namespace

Verdict CheckTrip(db::Transaction& tx, const Trip& trip, TripCheckDepth depth, const TripPrompts& prompts) {
    const bool full = depth == TripCheckDepth::Full;
    const Era era = FindOdometerExchanges(tx, trip.vehicleId, trip.departure.date());

    Verdict problem = CheckVehicleDates(tx, trip);
    if (!problem)
        problem = CheckFields(trip);
    if (!problem && full)
        problem = CheckExchanges(trip, era);
    if (!problem && full)
        problem = CheckAgainstTrips(tx, trip, era, prompts.confirmGaps);
    if (!problem && trip.driver.id > 0)
        problem = CheckDriverIsFree(tx, trip);
    if (!problem && full)
        problem = CheckAgainstRefuellings(tx, trip, era);
    if (!problem && full &&
        !ConfirmVehicleStart(tx, trip.vehicleId, trip.departure.date(), *trip.startOdometer, era.foundBefore,
                             prompts.askVehicleStart))
        problem = Problem();
    if (!problem && trip.type == TripType::Business)
        problem = CheckAllowanceType(trip.allowance.type, LoadTripVehicle(tx, trip.vehicleId), Severity::Error);
    return problem;
}

} // namespace karvon
