/*
 * Derives the odometer at the start and end of a period, and the next reading after it, from
 * refuellings, services, tyre changes, trips, the purchase and odometer exchanges. Each search
 * first finds the exchange that matters, because readings from two odometers cannot be compared,
 * and then collects one candidate per kind of record and picks among them. The searches take the
 * first match in a list, forwards for the earliest and backwards for the latest, so they rely on
 * the records being in order of date.
 */
#include "reconstruction/period_odometers.h"

#include "reconstruction/anchor_checks.h"

#include <algorithm>
#include <ranges>

namespace karvon {
namespace {

// With `onlyIfRecent`, an earlier reading has to meet both limits to count as the start of the
// period.
constexpr int RecentDays = 45;
constexpr int MaxDailyKm = 400;

// Inspections and maintenance items hold the readings at which they are due, so they are not among these.
constexpr AnchorKind ReadingKinds[]{AnchorKind::Refuelling, AnchorKind::Service, AnchorKind::TyreChange};

using Exchange = std::optional<TVymenaTachoVstup>;

// Returns a copy of the element, so the result does not depend on the range or view that was
// searched.
template <typename Range, typename Test>
auto FindFirst(Range&& range, Test accepts) {
    const auto found = std::ranges::find_if(range, accepts);
    return found == std::ranges::end(range) ? std::nullopt : std::optional(*found);
}

Exchange LastExchangeUpTo(const VehicleRecords& records, QDate day) {
    return FindFirst(records.history.exchanges | std::views::reverse,
                     [&](const TVymenaTachoVstup& exchange) { return exchange.datum <= day; });
}

/// The last reading of each kind of record up to a day, on the odometer that the exchange put in.
std::vector<DatedReading> LatestReadings(const VehicleRecords& records, QDate lastDay, const Exchange& exchange) {
    // Without an exchange every reading counts; otherwise those of the replaced odometer are left
    // out.
    const auto onNewOdometer = [&](QDate day, int reading) {
        return !exchange || IsAfterExchange(*exchange, day, reading);
    };
    std::vector<DatedReading> readings;
    for (const AnchorKind kind : ReadingKinds) {
        const auto latest = FindFirst(records.readings | std::views::reverse, [&](const TReconAnchor& anchor) {
            return anchor.kind == kind && anchor.odoStart > 0 && anchor.day() <= lastDay &&
                   onNewOdometer(anchor.day(), anchor.odoStart);
        });
        if (latest)
            readings.push_back({latest->day(), latest->odoStart});
    }

    std::optional<DatedReading> arrival;
    for (const TReconTripPreview& trip : records.trips) {
        const QDate day = trip.arrival.date();
        // The arrival decides whether a trip is over by `lastDay`: one that arrives the day after
        // is left out. Among arrivals on the same day the higher reading wins.
        if (day <= lastDay && onNewOdometer(trip.day(), trip.odoEnd) &&
            (!arrival || std::tie(day, trip.odoEnd) > std::tie(arrival->day, arrival->reading)))
            arrival = {day, trip.odoEnd};
    }
    if (arrival)
        readings.push_back(*arrival);
    return readings;
}

/// Its day is invalid when there is none.
DatedReading LastReadingBefore(const VehicleRecords& records, QDate firstDay, const Exchange& exchange) {
    std::vector<DatedReading> readings = LatestReadings(records, firstDay.addDays(-1), exchange);
    // An entry is added even without an exchange, so the maximum below never runs on an empty
    // list.
    readings.push_back(exchange ? DatedReading{exchange->datum, exchange->tachoNove} : DatedReading());
    const QDate purchased = records.dates.purchased;
    // A purchase reading from before the exchange belongs to the old odometer and must not compete
    // with the new one.
    if (purchased.isValid() && records.purchaseOdometer > 0 && purchased < firstDay &&
        (!exchange || exchange->datum <= purchased))
        readings.push_back({purchased, records.purchaseOdometer});
    // The highest reading wins, not the latest day: 50200 on the 3rd beats 50150 on the 5th. The
    // day only settles equal readings.
    return std::ranges::max(readings, std::less{},
                            [](const DatedReading& reading) { return std::tie(reading.reading, reading.day); });
}

bool IsEarlier(const DatedReading& left, const DatedReading& right) {
    return std::tie(left.day, left.reading) < std::tie(right.day, right.reading);
}

/// The first reading of each kind of record within the days.
std::vector<DatedReading> EarliestReadings(const VehicleRecords& records, DateRange days) {
    std::vector<DatedReading> readings;
    if (days.contains(records.dates.purchased))
        readings.push_back({records.dates.purchased, records.purchaseOdometer});
    for (const AnchorKind kind : ReadingKinds) {
        const auto first = FindFirst(records.readings, [&](const TReconAnchor& anchor) {
            return anchor.kind == kind && days.contains(anchor.day());
        });
        if (first)
            readings.push_back({first->day(), first->odoStart});
    }

    std::optional<DatedReading> departure;
    for (const TReconTripPreview& trip : records.trips) {
        const DatedReading start{trip.day(), trip.odoStart};
        if (days.contains(start.day) && (!departure || IsEarlier(start, *departure)))
            departure = start;
    }
    if (departure)
        readings.push_back(*departure);
    return readings;
}

/// Only the odometer that the period starts with counts.
std::optional<DatedReading> FirstReadingWithin(const VehicleRecords& records, DateRange period) {
    const Exchange exchange = ExchangeWithin(records, period);
    std::vector<DatedReading> readings =
        EarliestReadings(records, {period.from, exchange ? exchange->datum : period.to});
    if (exchange) {
        // The day of the exchange can hold readings of both odometers, so those not near the old
        // one are dropped.
        std::erase_if(readings, [&](const DatedReading& reading) {
            return reading.day == exchange->datum && !IsNearerToOldReading(*exchange, reading.reading);
        });
        readings.push_back({exchange->datum, exchange->tachoStare});
    }
    // Must come before the minimum, which goes by day first and would otherwise pick an early
    // record without a reading.
    std::erase_if(readings, [](const DatedReading& reading) { return reading.reading < 1; });
    return readings.empty() ? std::nullopt : std::optional(std::ranges::min(readings, IsEarlier));
}

} // namespace

std::optional<TVymenaTachoVstup> ExchangeWithin(const VehicleRecords& records, DateRange period) {
    return FindFirst(records.history.exchanges,
                     [&](const TVymenaTachoVstup& exchange) { return period.contains(exchange.datum); });
}

// Looks for an exchange up to the day before the period, so one within the period does not affect
// the earlier reading.
int FindStartOdometer(const VehicleRecords& records, DateRange period, bool onlyIfRecent) {
    const Exchange exchange = LastExchangeUpTo(records, period.from.addDays(-1));
    const DatedReading before = LastReadingBefore(records, period.from, exchange);
    const std::optional<DatedReading> first = FirstReadingWithin(records, period);
    // A 0 after an exchange is a real reading of the new odometer. Without an exchange it means
    // that nothing was found, and the purchase reading is used whatever its date.
    if (!first)
        return before.reading == 0 && !exchange ? std::max(records.purchaseOdometer, 0) : before.reading;
    if (!before.day.isValid())
        return first->reading;

    // From 60000 to 60900 in 3 days is 300 km a day and passes; 62000 would give 666, and with
    // `onlyIfRecent` the first reading in the period is taken.
    const qint64 dailyKm =
        (qint64(first->reading) - before.reading) / std::max<qint64>(before.day.daysTo(first->day), 1);
    const bool recent = before.day.daysTo(period.from) <= RecentDays && dailyKm <= MaxDailyKm;
    return recent || !onlyIfRecent ? before.reading : first->reading;
}

int FindEndOdometer(const VehicleRecords& records, DateRange period, int startOdometer) {
    const Exchange exchange = LastExchangeUpTo(records, period.to);
    // After an exchange within the period the start reading belongs to the old odometer. With a
    // start of 180000, a new odometer at 0 and a latest reading of 1200, the end is 1200.
    int end = exchange && exchange->datum >= period.from ? exchange->tachoNove : startOdometer;
    for (const DatedReading& latest : LatestReadings(records, period.to, exchange))
        end = std::max(end, latest.reading);
    return end;
}

std::optional<DatedReading> FindNextOdometer(const VehicleRecords& records, DateRange period) {
    const Exchange exchange = FindFirst(
        records.history.exchanges, [&](const TVymenaTachoVstup& candidate) { return candidate.datum > period.to; });
    // Stops before the day of the next exchange, as later readings may come from the new odometer.
    // The old odometer's final reading stands in for that day.
    const auto follows = [&](QDate day) { return day > period.to && (!exchange || day < exchange->datum); };

    std::vector<DatedReading> readings;
    if (exchange)
        readings.push_back({exchange->datum, exchange->tachoStare});
    if (const auto trip = FindFirst(records.trips, [&](const TReconTripPreview& next) { return follows(next.day()); }))
        readings.push_back({trip->day(), trip->odoStart});
    if (const auto refuelling = FindFirst(records.history.refuellings, [&](const TCarEvent& next) {
            return next.odometer > 0 && follows(next.date);
        }))
        readings.push_back({refuelling->date, refuelling->odometer});
    return readings.empty() ? std::nullopt : std::optional(std::ranges::min(readings, {}, &DatedReading::reading));
}

} // namespace karvon
