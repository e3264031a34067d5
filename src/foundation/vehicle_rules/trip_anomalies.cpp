#include "foundation/vehicle_rules/trip_anomalies.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"

#include <algorithm>
#include <numeric>

namespace karvon {
namespace {

/// A reading's place in the vehicle's history.
struct Position {
    qint64 day = 0;
    SameDayOrder side = SameDayOrder::BeforeExchange;
    int reading = 0;

    auto operator<=>(const Position&) const = default;
};

/// A trip's departure or arrival, taken apart once because `QDateTime` is slow to compare.
struct Moment {
    explicit Moment(const QDateTime& moment)
        : day(moment.date().toJulianDay()), time(moment.time().msecsSinceStartOfDay()) {}

    QDate date() const { return QDate::fromJulianDay(day); }
    /// Midnight stands for a trip that was recorded with its day alone.
    bool hasTime() const { return time != 0; }
    QString text() const {
        return hasTime() ? date().toString("dd.MM.yyyy ") + QTime::fromMSecsSinceStartOfDay(time).toString("HH:mm")
                         : FormatDate(date());
    }
    auto operator<=>(const Moment&) const = default;

    qint64 day;
    int time;
};

struct Trip {
    const TJizdaKontrolaVstup* input;
    TJizdaKontrolaVysledek* finding;
    Moment departure;
    Moment arrival;
    Position start;
    Position end;
};

void Mark(const Trip& trip, TripAnomaly anomaly, const QString& text) {
    TJizdaKontrolaVysledek& finding = *trip.finding;
    finding.problem = true;
    finding.priznaky |= anomaly;
    if (!finding.zprava.isEmpty() && !text.isEmpty())
        finding.zprava += '\n';
    finding.zprava += text;
}

class AnomalyCheck {
public:
    AnomalyCheck(std::span<const TVymenaTachoVstup> exchanges, AnomalyOptions options, const VehicleDates& dates)
        : exchanges_(exchanges), options_(options), dates_(options.checkOwnership ? dates : VehicleDates{}) {}

    TJizdaKontrolaVysledekArray run(std::span<const TJizdaKontrolaVstup> trips,
                                    std::span<const TTankoKontrolaVstup> refuellings) {
        TJizdaKontrolaVysledekArray findings(trips.size());
        if (trips.empty())
            return findings;
        order(trips, findings);
        checkTrips();
        checkRefuellings(refuellings);
        return findings;
    }

private:
    Position positionOf(QDate day, int reading) const {
        return {day.toJulianDay(), SameDayOrderOf(exchanges_, day, reading), reading};
    }

    /// By how much the later reading exceeds the earlier one, exchanges allowed for.
    qint64 distance(const Position& from, const Position& to) const {
        return to.reading - ExpectedReading(exchanges_, {QDate::fromJulianDay(from.day), from.reading},
                                            {QDate::fromJulianDay(to.day), to.reading});
    }

    void order(std::span<const TJizdaKontrolaVstup> inputs, TJizdaKontrolaVysledekArray& findings) {
        std::vector<Trip> given;
        given.reserve(inputs.size());
        for (const TJizdaKontrolaVstup& input : inputs) {
            TJizdaKontrolaVysledek& finding = findings[given.size()];
            finding.id = input.id;
            const Moment departure(input.odjezd);
            const Moment arrival(input.prijezd);
            given.push_back({&input, &finding, departure, arrival, positionOf(departure.date(), input.tachoStart),
                             positionOf(arrival.date(), input.tachoCil)});
        }
        // Small keys sort far faster than whole trips; the given position keeps equal trips in the order given.
        struct Key {
            qint64 day;
            SameDayOrder side;
            int time;
            int reading;
            std::size_t given;

            auto operator<=>(const Key&) const = default;
        };
        std::vector<Key> keys;
        keys.reserve(given.size());
        for (const Trip& trip : given)
            keys.push_back({trip.start.day, trip.start.side, trip.departure.time, trip.start.reading, keys.size()});
        std::ranges::sort(keys);
        trips_.reserve(given.size());
        for (const Key& key : keys)
            trips_.push_back(given[key.given]);
    }

    void checkTrips() const {
        const Trip* previous = nullptr;
        const Trip* lastToArrive = &trips_.front();
        for (const Trip& trip : trips_) {
            checkAlone(trip);
            if (previous) {
                checkTimes(*lastToArrive, trip);
                checkContinuity(*previous, trip);
            }
            if (trip.arrival > lastToArrive->arrival)
                lastToArrive = &trip;
            previous = &trip;
        }
    }

    void checkAlone(const Trip& trip) const {
        if (trip.end.reading <= trip.start.reading)
            Mark(trip, TripAnomaly::InvalidTrip,
                 lng::Dialogs("dlgAnomInvalidOdo").format(trip.start.reading, trip.end.reading));
        if (trip.arrival < trip.departure)
            Mark(trip, TripAnomaly::InvalidTrip,
                 lng::Dialogs("dlgAnomInvalidTime").format(trip.arrival.text(), trip.departure.text()));
        if (dates_.purchased.isValid() && trip.departure.date() < dates_.purchased)
            Mark(trip, TripAnomaly::OutsideOwnership,
                 lng::Dialogs("dlgValBeforeBuyDate")
                     .format(FormatDate(trip.departure.date()), FormatDate(dates_.purchased)));
        if (dates_.decommissioned.isValid() && trip.arrival.date() > dates_.decommissioned)
            Mark(trip, TripAnomaly::OutsideOwnership,
                 lng::Dialogs("dlgValAfterDecommission")
                     .format(FormatDate(trip.arrival.date()), FormatDate(dates_.decommissioned)));
    }

    void checkTimes(const Trip& earlier, const Trip& trip) const {
        const Moment& arrival = earlier.arrival;
        const Moment& departure = trip.departure;
        if (departure >= arrival || (departure.day == arrival.day && !departure.hasTime()))
            return;
        if (options_.markBoth)
            Mark(earlier, TripAnomaly::TimeOverlap,
                 lng::Dialogs("dlgAnomTimeOverlapPrev").format(arrival.text(), departure.text()));
        Mark(trip, TripAnomaly::TimeOverlap,
             lng::Dialogs("dlgAnomTimeOverlap").format(departure.text(), arrival.text()));
    }

    void checkContinuity(const Trip& previous, const Trip& trip) const {
        const auto markPair = [&](TripAnomaly anomaly, TextKey forPrevious, TextKey forTrip, const auto&... arguments) {
            if (options_.markBoth)
                Mark(previous, anomaly, forPrevious.format(arguments...));
            Mark(trip, anomaly, forTrip.format(arguments...));
        };
        const qint64 gap = distance(previous.end, trip.start);
        if (gap > 0 && options_.checkGaps)
            markPair(TripAnomaly::OdometerGap, lng::Dialogs("dlgAnomOdoGapPrev"), lng::Dialogs("dlgAnomOdoGap"), gap,
                     previous.end.reading, trip.start.reading);
        if (gap < 0)
            markPair(TripAnomaly::OdometerOverlap, lng::Dialogs("dlgAnomOdoOverlapPrev"),
                     lng::Dialogs("dlgAnomOdoOverlap"), gap, previous.end.reading, trip.start.reading);
        if (gap == 0 && options_.checkPlaces && !PlacesMatch(previous.input->kam, trip.input->odkud))
            markPair(TripAnomaly::PlaceMismatch, lng::Dialogs("dlgValLocationMismatchPrev"),
                     lng::Dialogs("dlgValLocationMismatch"), trip.input->odkud, previous.input->kam);
    }

    /// For each refuelling, whether it was made during a trip.
    std::vector<bool> findMadeOnTheWay(std::span<const TTankoKontrolaVstup> refuellings) const {
        const auto dayOf = [&](std::size_t index) { return refuellings[index].datum.toJulianDay(); };
        std::vector<std::size_t> byDay(refuellings.size());
        std::iota(byDay.begin(), byDay.end(), 0);
        std::ranges::sort(byDay, {}, dayOf);

        std::vector<bool> onTheWay(refuellings.size());
        for (const Trip& trip : trips_) {
            auto index = std::ranges::lower_bound(byDay, trip.start.day, {}, dayOf);
            for (; index != byDay.end() && dayOf(*index) <= trip.end.day; ++index) {
                const int reading = refuellings[*index].tachometr;
                if (trip.start.reading <= reading && reading <= trip.end.reading)
                    onTheWay[*index] = true;
            }
        }
        return onTheWay;
    }

    void checkRefuellings(std::span<const TTankoKontrolaVstup> refuellings) const {
        // In a faulty logbook neither starts nor ends are in order. The highest start so far and the lowest end from
        // here on are, so a binary search finds the first trip after a refuelling and the last one before it.
        std::vector<Position> highestStart(trips_.size());
        std::vector<Position> lowestEnd(trips_.size());
        std::transform_inclusive_scan(trips_.begin(), trips_.end(), highestStart.begin(), std::ranges::max,
                                      std::mem_fn(&Trip::start));
        std::transform_inclusive_scan(trips_.rbegin(), trips_.rend(), lowestEnd.rbegin(), std::ranges::min,
                                      std::mem_fn(&Trip::end));

        const std::vector<bool> onTheWay = findMadeOnTheWay(refuellings);
        for (std::size_t i = 0; i < refuellings.size(); ++i) {
            if (onTheWay[i])
                continue;
            const TTankoKontrolaVstup& refuelling = refuellings[i];
            const Position position = positionOf(refuelling.datum, refuelling.tachometr);
            const auto markConflict = [&](const Trip& trip, TextKey text, int tripReading) {
                Mark(trip, TripAnomaly::RefuellingConflict,
                     text.format(FormatDate(refuelling.datum), refuelling.tachometr, tripReading));
            };
            if (const auto end = std::ranges::lower_bound(lowestEnd, position); end != lowestEnd.begin()) {
                const Trip& before = trips_[end - lowestEnd.begin() - 1];
                if (distance(before.end, position) < 0)
                    markConflict(before, lng::Dialogs("dlgAnomFuelConflictAfter"), before.end.reading);
            }
            if (const auto start = std::ranges::upper_bound(highestStart, position); start != highestStart.end()) {
                const Trip& after = trips_[start - highestStart.begin()];
                if (distance(position, after.start) < 0)
                    markConflict(after, lng::Dialogs("dlgAnomFuelConflictBefore"), after.start.reading);
            }
        }
    }

    std::span<const TVymenaTachoVstup> exchanges_;
    AnomalyOptions options_;
    VehicleDates dates_;
    std::vector<Trip> trips_;
};

} // namespace

bool PlacesMatch(const QString& destination, const QString& origin) {
    constexpr qsizetype ShortestPrefix = 4;
    if (destination == origin)
        return true;
    QString shorter = destination.trimmed().toLower();
    QString longer = origin.trimmed().toLower();
    if (shorter.size() > longer.size())
        shorter.swap(longer);
    if (shorter.isEmpty() || shorter == longer)
        return true;
    return TextLength(shorter) >= ShortestPrefix &&
           (longer.startsWith(shorter + ' ') || longer.startsWith(shorter + '-'));
}

TJizdaKontrolaVysledekArray CheckTripAnomalies(std::span<const TJizdaKontrolaVstup> trips,
                                               std::span<const TTankoKontrolaVstup> refuellings,
                                               std::span<const TVymenaTachoVstup> exchanges, AnomalyOptions options,
                                               const VehicleDates& dates) {
    return AnomalyCheck(exchanges, options, dates).run(trips, refuellings);
}

std::vector<TTankoKontrolaVstup> LoadRefuellingsToCheck(db::Transaction& transaction, int vehicleId) {
    // Walking the index by vehicle and day costs far less than having the engine sort the refuellings.
    std::vector<TTankoKontrolaVstup> refuellings =
        transaction.all("SELECT id, datum, tachometr FROM tankovani WHERE aid = :aid "
                        "ORDER BY aid DESC, datum DESC, tachometr DESC",
                        {{"aid", vehicleId}}, [](const db::Row& row) {
                            return TTankoKontrolaVstup{row.integer(0), row.date(1), row.integer(2)};
                        });
    std::ranges::reverse(refuellings);
    return refuellings;
}

TJizdaKontrolaVysledekArray CheckRefuelOdometers(db::Transaction& transaction, int vehicleId,
                                                 std::span<const TJizdaKontrolaVstup> trips, AnomalyOptions options) {
    return CheckTripsWithRefuellings(transaction, vehicleId, trips, LoadRefuellingsToCheck(transaction, vehicleId),
                                     options);
}

TJizdaKontrolaVysledekArray CheckTripsWithRefuellings(db::Transaction& transaction, int vehicleId,
                                                      std::span<const TJizdaKontrolaVstup> trips,
                                                      std::span<const TTankoKontrolaVstup> refuellings,
                                                      AnomalyOptions options) {
    return CheckTripAnomalies(trips, refuellings, LoadOdometerExchanges(transaction, vehicleId), options,
                              LoadVehicleDates(transaction, vehicleId));
}

int ProblemCount(const TJizdaKontrolaVysledekArray& findings) {
    return static_cast<int>(std::ranges::count(findings, true, &TJizdaKontrolaVysledek::problem));
}

int FindCheckResult(const TJizdaKontrolaVysledekArray& findings, int id) {
    const auto found = std::ranges::find(findings, id, &TJizdaKontrolaVysledek::id);
    return found == findings.end() ? -1 : static_cast<int>(found - findings.begin());
}

} // namespace karvon
