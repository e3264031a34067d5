#include "foundation/vehicle_rules/trip_anomalies.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/odometer.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <ranges>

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
    Moment() = default;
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

    qint64 day = 0;
    int time = 0;
};

/// What the rules read of a trip.
struct Trip {
    Moment departure;
    Moment arrival;
    Position start;
    Position end;
    QString origin;
    QString destination;
};

/// Whom a finding of a step of the scan goes to.
enum class Target { Trip, Previous, LastToArrive };

/// A refuelling that contradicts the readings of a trip: `refuelling` is its index among the given ones, `trip` the
/// trip's index in check order.
struct Conflict {
    std::size_t refuelling;
    std::size_t trip;
    bool tripIsEarlier; ///< The trip ends before the refuelling, at a higher reading.
};

/// The refuellings' places in the vehicle's history, with the orders in which the checks walk them.
struct RefuellingPlaces {
    std::vector<Position> positions; ///< At each refuelling's index.
    std::vector<std::size_t> byDay;
    std::vector<std::size_t> byPosition;
};

void Mark(TJizdaKontrolaVysledek& finding, TripAnomaly anomaly, const QString& text) {
    finding.problem = true;
    finding.priznaky |= anomaly;
    if (!finding.zprava.isEmpty() && !text.isEmpty())
        finding.zprava += '\n';
    finding.zprava += text;
}

QString ConflictText(QDate day, int reading, bool tripIsEarlier, int tripReading) {
    const TextKey text =
        tripIsEarlier ? lng::Dialogs("dlgAnomFuelConflictAfter") : lng::Dialogs("dlgAnomFuelConflictBefore");
    return text.format(FormatDate(day), reading, tripReading);
}

/// The rules by which trips are judged. Trips are taken in check order: by day, the side of the day's odometer
/// exchange, the time of departure and the start reading.
class Rules {
public:
    Rules(std::span<const TVymenaTachoVstup> exchanges, AnomalyOptions options, const VehicleDates& dates)
        : exchanges_(exchanges), options_(options), dates_(options.checkOwnership ? dates : VehicleDates{}) {}

    Trip tripOf(const TJizdaKontrolaVstup& input) const {
        const Moment departure(input.odjezd);
        const Moment arrival(input.prijezd);
        return {departure,
                arrival,
                positionOf(departure.date(), input.tachoStart),
                positionOf(arrival.date(), input.tachoCil),
                input.odkud,
                input.kam};
    }

    RefuellingPlaces place(std::span<const TTankoKontrolaVstup> refuellings) const {
        RefuellingPlaces places;
        places.positions.reserve(refuellings.size());
        for (const TTankoKontrolaVstup& refuelling : refuellings)
            places.positions.push_back(positionOf(refuelling.datum, refuelling.tachometr));
        places.byDay.resize(refuellings.size());
        std::iota(places.byDay.begin(), places.byDay.end(), 0);
        places.byPosition = places.byDay;
        std::ranges::sort(places.byDay, {}, [&](std::size_t index) { return places.positions[index].day; });
        std::ranges::sort(places.byPosition, {}, [&](std::size_t index) { return places.positions[index]; });
        return places;
    }

    /// One step of the scan in check order: the trip alone, then against the trip before it that arrives last and
    /// against the one right before it (both or neither given). The findings go to `mark(target, anomaly, text)` in the
    /// order in which they make up each trip's text.
    template <class MarkFunction>
    void step(const Trip& trip, const Trip* previous, const Trip* lastToArrive, MarkFunction&& mark) const {
        checkAlone(trip, mark);
        if (previous) {
            checkTimes(*lastToArrive, trip, mark);
            checkContinuity(*previous, trip, mark);
        }
    }

    /// The refuellings that contradict the trips, in the order of the refuellings. The trips' starts and ends are
    /// given in check order; `onTheWay` counts for each refuelling the trips during which it was made.
    std::vector<Conflict> findConflicts(std::span<const Position> starts, std::span<const Position> ends,
                                        std::span<const int> onTheWay, std::span<const TTankoKontrolaVstup> refuellings,
                                        const RefuellingPlaces& places) const {
        // In a faulty logbook neither starts nor ends are in order. The highest start so far and the lowest end from
        // there on are, so that one walk over the trips finds, for the refuellings in their order, the first trip after
        // each and the last one before it.
        constexpr std::ptrdiff_t None = -1;
        std::vector<std::ptrdiff_t> before(refuellings.size(), None);
        std::vector<std::ptrdiff_t> after(refuellings.size(), None);
        auto trip = static_cast<std::ptrdiff_t>(ends.size()) - 1;
        std::optional<Position> lowestEnd; // Of the trips after `trip`.
        for (const std::size_t refuelling : places.byPosition | std::views::reverse) {
            const Position& position = places.positions[refuelling];
            for (; trip >= 0; --trip) {
                const Position& end = ends[trip];
                const Position lowest = lowestEnd ? std::min(*lowestEnd, end) : end;
                if (lowest < position)
                    break;
                lowestEnd = lowest;
            }
            before[refuelling] = trip;
        }
        std::size_t next = 0;
        std::optional<Position> highestStart; // Of the trips before `next`.
        for (const std::size_t refuelling : places.byPosition) {
            const Position& position = places.positions[refuelling];
            for (; next < starts.size(); ++next) {
                const Position highest = highestStart ? std::max(*highestStart, starts[next]) : starts[next];
                if (position < highest)
                    break;
                highestStart = highest;
            }
            if (next < starts.size())
                after[refuelling] = static_cast<std::ptrdiff_t>(next);
        }

        std::vector<Conflict> conflicts;
        for (std::size_t refuelling = 0; refuelling < refuellings.size(); ++refuelling) {
            if (onTheWay[refuelling] > 0)
                continue;
            const Position& position = places.positions[refuelling];
            if (before[refuelling] != None && distance(ends[before[refuelling]], position) < 0)
                conflicts.push_back({refuelling, static_cast<std::size_t>(before[refuelling]), true});
            if (after[refuelling] != None && distance(position, starts[after[refuelling]]) < 0)
                conflicts.push_back({refuelling, static_cast<std::size_t>(after[refuelling]), false});
        }
        return conflicts;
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

    template <class MarkFunction>
    void checkAlone(const Trip& trip, MarkFunction& mark) const {
        if (trip.end.reading <= trip.start.reading)
            mark(Target::Trip, TripAnomaly::InvalidTrip,
                 lng::Dialogs("dlgAnomInvalidOdo").format(trip.start.reading, trip.end.reading));
        if (trip.arrival < trip.departure)
            mark(Target::Trip, TripAnomaly::InvalidTrip,
                 lng::Dialogs("dlgAnomInvalidTime").format(trip.arrival.text(), trip.departure.text()));
        if (dates_.purchased.isValid() && trip.departure.date() < dates_.purchased)
            mark(Target::Trip, TripAnomaly::OutsideOwnership,
                 lng::Dialogs("dlgValBeforeBuyDate")
                     .format(FormatDate(trip.departure.date()), FormatDate(dates_.purchased)));
        if (dates_.decommissioned.isValid() && trip.arrival.date() > dates_.decommissioned)
            mark(Target::Trip, TripAnomaly::OutsideOwnership,
                 lng::Dialogs("dlgValAfterDecommission")
                     .format(FormatDate(trip.arrival.date()), FormatDate(dates_.decommissioned)));
    }

    template <class MarkFunction>
    void checkTimes(const Trip& earlier, const Trip& trip, MarkFunction& mark) const {
        const Moment& arrival = earlier.arrival;
        const Moment& departure = trip.departure;
        if (departure >= arrival || (departure.day == arrival.day && !departure.hasTime()))
            return;
        if (options_.markBoth)
            mark(Target::LastToArrive, TripAnomaly::TimeOverlap,
                 lng::Dialogs("dlgAnomTimeOverlapPrev").format(arrival.text(), departure.text()));
        mark(Target::Trip, TripAnomaly::TimeOverlap,
             lng::Dialogs("dlgAnomTimeOverlap").format(departure.text(), arrival.text()));
    }

    template <class MarkFunction>
    void checkContinuity(const Trip& previous, const Trip& trip, MarkFunction& mark) const {
        const auto markPair = [&](TripAnomaly anomaly, TextKey forPrevious, TextKey forTrip, const auto&... arguments) {
            if (options_.markBoth)
                mark(Target::Previous, anomaly, forPrevious.format(arguments...));
            mark(Target::Trip, anomaly, forTrip.format(arguments...));
        };
        const qint64 gap = distance(previous.end, trip.start);
        if (gap > 0 && options_.checkGaps)
            markPair(TripAnomaly::OdometerGap, lng::Dialogs("dlgAnomOdoGapPrev"), lng::Dialogs("dlgAnomOdoGap"), gap,
                     previous.end.reading, trip.start.reading);
        if (gap < 0)
            markPair(TripAnomaly::OdometerOverlap, lng::Dialogs("dlgAnomOdoOverlapPrev"),
                     lng::Dialogs("dlgAnomOdoOverlap"), gap, previous.end.reading, trip.start.reading);
        if (gap == 0 && options_.checkPlaces && !PlacesMatch(previous.destination, trip.origin))
            markPair(TripAnomaly::PlaceMismatch, lng::Dialogs("dlgValLocationMismatchPrev"),
                     lng::Dialogs("dlgValLocationMismatch"), trip.origin, previous.destination);
    }

    std::span<const TVymenaTachoVstup> exchanges_;
    AnomalyOptions options_;
    VehicleDates dates_;
};

/// A refuelling stored without a reading says nothing about the trips around it.
std::vector<TTankoKontrolaVstup> WithReadings(std::vector<TTankoKontrolaVstup> refuellings) {
    std::erase_if(refuellings,
                  [](const TTankoKontrolaVstup& refuelling) { return !IsKnownReading(refuelling.tachometr); });
    return refuellings;
}

/// Adds `by` to the count of each refuelling made during the trip, from the `first` refuelling by day that was made on
/// the trip's day of departure or later.
void CountOnTheWay(std::size_t first, const Position& start, const Position& end,
                   std::span<const TTankoKontrolaVstup> refuellings, const RefuellingPlaces& places,
                   std::vector<int>& counts, int by) {
    for (std::size_t next = first; next < places.byDay.size(); ++next) {
        const std::size_t refuelling = places.byDay[next];
        if (places.positions[refuelling].day > end.day)
            break;
        const int reading = refuellings[refuelling].tachometr;
        if (start.reading <= reading && reading <= end.reading)
            counts[refuelling] += by;
    }
}

void CountOnTheWay(const Position& start, const Position& end, std::span<const TTankoKontrolaVstup> refuellings,
                   const RefuellingPlaces& places, std::vector<int>& counts, int by) {
    const auto first = std::ranges::lower_bound(places.byDay, start.day, {},
                                                [&](std::size_t index) { return places.positions[index].day; });
    CountOnTheWay(first - places.byDay.begin(), start, end, refuellings, places, counts, by);
}

/// For each refuelling, the number of trips during which it was made. The trips are given in check order.
std::vector<int> CountOnTheWay(std::span<const Position> starts, std::span<const Position> ends,
                               std::span<const TTankoKontrolaVstup> refuellings, const RefuellingPlaces& places) {
    std::vector<int> counts(refuellings.size());
    // In check order the trips leave on days that never go back, so the first refuelling on a trip's day of departure
    // only moves on.
    std::size_t first = 0;
    for (std::size_t trip = 0; trip < starts.size(); ++trip) {
        while (first < places.byDay.size() && places.positions[places.byDay[first]].day < starts[trip].day)
            ++first;
        CountOnTheWay(first, starts[trip], ends[trip], refuellings, places, counts, 1);
    }
    return counts;
}

/// Where a kept trip stands in check order; an id settles ties.
using CheckKey = std::tuple<qint64, SameDayOrder, int, int, int>;

/// A finding that the step of a trip gave to that trip or to one before it.
struct StepMark {
    int step; ///< The slot of the trip whose step gave it.
    CheckKey order;
    TripAnomaly anomaly;
    QString text;
};

/// A refuelling that contradicts a trip; the trip's own reading completes the text.
struct RefuellingMark {
    QDate day;
    int reading;
    bool tripIsEarlier;

    bool operator==(const RefuellingMark&) const = default;
};

struct KeptTrip {
    int id = 0;
    Trip trip;
    CheckKey order;
    bool alive = false;
    bool added = false; ///< By the change being taken up.
    int previous = -1;  ///< The slots of the trips its step judged it against.
    int lastToArrive = -1;
    std::vector<int> marked;        ///< The slots its step gave findings to.
    std::vector<StepMark> received; ///< In check order of the steps that gave them.
    std::vector<RefuellingMark> refuelled;
    TJizdaKontrolaVysledek finding;
};

bool SameFinding(const TJizdaKontrolaVysledek& a, const TJizdaKontrolaVysledek& b) {
    return a.id == b.id && a.problem == b.problem && a.priznaky == b.priznaky && a.zprava == b.zprava;
}

} // namespace

/// The trips are kept in slots that keep their place while others come and go. Each trip remembers the trips that its
/// step of the scan judged it against; a change judges again the steps at which either differs, from the first changed
/// place of check order until the scan meets what it remembers again, and then jumps to the next change. Each
/// refuelling keeps the number of trips during which it was made.
struct KeptTripJudgement::State {
    /// Up to this many trips come and go in place; more are merged in one walk.
    static constexpr std::size_t MostPlacedInPlace = 16;
    /// Room for trips to come, so that the first ones after a judgement of all move nothing.
    static constexpr std::size_t SpareRoom = 64;

    State(std::vector<TVymenaTachoVstup> exchanges, AnomalyOptions options, const VehicleDates& dates)
        : exchanges(std::move(exchanges)), options(options), dates(dates), rules(this->exchanges, options, dates) {}

    std::vector<int> update(std::span<const int> ids, std::span<const TJizdaKontrolaVstup> stored,
                            std::optional<std::vector<TTankoKontrolaVstup>> newRefuellings) {
        std::vector<int> differing;
        std::vector<int> removed;
        const auto remove = [&](int id) {
            const auto found = slotOf.constFind(id);
            if (found == slotOf.cend())
                return;
            removed.push_back(*found);
            slotOf.erase(found);
            differing.push_back(id);
        };
        for (const int id : ids)
            remove(id);
        for (const TJizdaKontrolaVstup& input : stored)
            remove(input.id);
        for (const int slot : removed) {
            withdraw(slot);
            trips[slot].alive = false;
        }

        std::vector<int> added;
        added.reserve(stored.size());
        for (const TJizdaKontrolaVstup& input : stored) {
            if (slotOf.contains(input.id))
                continue; // Given twice.
            const int slot = newSlot();
            KeptTrip& trip = trips[slot];
            trip.id = input.id;
            trip.trip = rules.tripOf(input);
            trip.order = {trip.trip.start.day, trip.trip.start.side, trip.trip.departure.time, trip.trip.start.reading,
                          input.id};
            trip.alive = trip.added = true;
            trip.finding.id = input.id;
            slotOf.insert(input.id, slot);
            added.push_back(slot);
            differing.push_back(input.id);
        }

        if (newRefuellings) {
            refuellings = WithReadings(std::move(*newRefuellings));
            refuellingPlaces = rules.place(refuellings);
        } else {
            for (const int slot : removed)
                CountOnTheWay(trips[slot].trip.start, trips[slot].trip.end, refuellings, refuellingPlaces, onTheWay,
                              -1);
            for (const int slot : added)
                CountOnTheWay(trips[slot].trip.start, trips[slot].trip.end, refuellings, refuellingPlaces, onTheWay, 1);
        }
        rejudgeSteps(place(removed, added));
        if (newRefuellings)
            onTheWay = CountOnTheWay(starts, ends, refuellings, refuellingPlaces);
        judgeRefuellings();

        touched.insert(touched.end(), added.begin(), added.end());
        std::ranges::sort(touched);
        touched.erase(std::ranges::unique(touched).begin(), touched.end());
        for (const int slot : touched) {
            KeptTrip& trip = trips[slot];
            if (!trip.alive)
                continue;
            TJizdaKontrolaVysledek finding{.id = trip.id};
            for (const StepMark& mark : trip.received)
                Mark(finding, mark.anomaly, mark.text);
            for (const RefuellingMark& mark : trip.refuelled) {
                const int tripReading = mark.tripIsEarlier ? trip.trip.end.reading : trip.trip.start.reading;
                Mark(finding, TripAnomaly::RefuellingConflict,
                     ConflictText(mark.day, mark.reading, mark.tripIsEarlier, tripReading));
            }
            if (!SameFinding(finding, trip.finding))
                differing.push_back(trip.id);
            trip.finding = std::move(finding);
            trip.added = false;
        }
        touched.clear();

        for (const int slot : removed) {
            trips[slot] = {};
            freeSlots.push_back(slot);
        }
        std::ranges::sort(differing);
        differing.erase(std::ranges::unique(differing).begin(), differing.end());
        return differing;
    }

    int newSlot() {
        if (!freeSlots.empty()) {
            const int slot = freeSlots.back();
            freeSlots.pop_back();
            return slot;
        }
        trips.emplace_back();
        return static_cast<int>(trips.size()) - 1;
    }

    /// Takes back the findings that the trip's step gave.
    void withdraw(int slot) {
        for (const int target : trips[slot].marked) {
            std::erase_if(trips[target].received, [&](const StepMark& mark) { return mark.step == slot; });
            touched.push_back(target);
        }
        trips[slot].marked.clear();
    }

    /// The place in check order of the first trip that is not before the key.
    std::size_t placeOf(const CheckKey& key) const {
        return std::ranges::lower_bound(order, key, {},
                                        [&](int slot) -> const CheckKey& { return trips[slot].order; }) -
               order.begin();
    }

    /// Takes the removed trips out of check order and puts the added ones in. Returns the places whose step is judged
    /// again for certain: those of the added trips and of the trips right after them or after a removed one.
    std::vector<std::size_t> place(std::span<const int> removed, std::vector<int>& added) {
        const auto at = [](auto& vector, std::size_t index) {
            return vector.begin() + static_cast<std::ptrdiff_t>(index);
        };
        if (removed.size() + added.size() <= MostPlacedInPlace) {
            for (const int slot : removed) {
                const std::size_t index = placeOf(trips[slot].order);
                order.erase(at(order, index));
                starts.erase(at(starts, index));
                ends.erase(at(ends, index));
            }
            for (const int slot : added) {
                const std::size_t index = placeOf(trips[slot].order);
                order.insert(at(order, index), slot);
                starts.insert(at(starts, index), trips[slot].trip.start);
                ends.insert(at(ends, index), trips[slot].trip.end);
            }
        } else {
            std::ranges::sort(added, {}, [&](int slot) -> const CheckKey& { return trips[slot].order; });
            std::vector<int> merged;
            merged.reserve(order.size() + added.size() + SpareRoom);
            auto next = added.begin();
            for (const int slot : order) {
                if (!trips[slot].alive)
                    continue;
                for (; next != added.end() && trips[*next].order < trips[slot].order; ++next)
                    merged.push_back(*next);
                merged.push_back(slot);
            }
            merged.insert(merged.end(), next, added.end());
            order = std::move(merged);
            starts.clear();
            ends.clear();
            starts.reserve(order.capacity());
            ends.reserve(order.capacity());
            for (const int slot : order) {
                starts.push_back(trips[slot].trip.start);
                ends.push_back(trips[slot].trip.end);
            }
        }

        // The trip that followed a removed one now stands where the removed one would, unless added trips came in
        // between, and the place after each added trip is taken anyway.
        std::vector<std::size_t> changed;
        for (const int slot : removed)
            changed.push_back(placeOf(trips[slot].order));
        for (const int slot : added) {
            const std::size_t index = placeOf(trips[slot].order);
            changed.push_back(index);
            changed.push_back(index + 1);
        }
        std::ranges::sort(changed);
        changed.erase(std::ranges::unique(changed).begin(), changed.end());
        std::erase_if(changed, [&](std::size_t index) { return index >= order.size(); });
        return changed;
    }

    /// Judges again every step whose trips differ, from each changed place on until the scan goes as it went before.
    void rejudgeSteps(const std::vector<std::size_t>& changed) {
        std::size_t index = changed.empty() ? order.size() : changed.front();
        auto nextChanged = changed.begin();
        int lastToArrive = lastToArriveBefore(index);
        while (index < order.size()) {
            const bool isChanged = nextChanged != changed.end() && *nextChanged == index;
            if (isChanged)
                ++nextChanged;
            const int slot = order[index];
            const int previous = index > 0 ? order[index - 1] : -1;
            KeptTrip& trip = trips[slot];
            if (!isChanged && trip.previous == previous && trip.lastToArrive == lastToArrive && !isAdded(previous) &&
                !isAdded(lastToArrive)) {
                // From here on the scan goes as it went before, up to the next change.
                if (nextChanged == changed.end())
                    break;
                index = *nextChanged;
                lastToArrive = lastToArriveBefore(index);
                continue;
            }
            judgeStep(slot, previous, lastToArrive);
            if (lastToArrive < 0 || trip.trip.arrival > trips[lastToArrive].trip.arrival)
                lastToArrive = slot;
            ++index;
        }
    }

    bool isAdded(int slot) const { return slot >= 0 && trips[slot].added; }

    /// The slot of the trip that arrives last of those before the place, as its step remembers it.
    int lastToArriveBefore(std::size_t index) const {
        if (index == 0 || index > order.size())
            return -1;
        const int slot = order[index - 1];
        const int before = trips[slot].lastToArrive;
        return before < 0 || trips[slot].trip.arrival > trips[before].trip.arrival ? slot : before;
    }

    void judgeStep(int slot, int previous, int lastToArrive) {
        withdraw(slot);
        KeptTrip& trip = trips[slot];
        trip.previous = previous;
        trip.lastToArrive = lastToArrive;
        rules.step(
            trip.trip, previous < 0 ? nullptr : &trips[previous].trip,
            lastToArrive < 0 ? nullptr : &trips[lastToArrive].trip,
            [&](Target target, TripAnomaly anomaly, const QString& text) {
                const int to = target == Target::Trip ? slot : target == Target::Previous ? previous : lastToArrive;
                std::vector<StepMark>& received = trips[to].received;
                received.insert(std::ranges::upper_bound(received, trip.order, {}, &StepMark::order),
                                {slot, trip.order, anomaly, text});
                if (std::ranges::find(trip.marked, to) == trip.marked.end())
                    trip.marked.push_back(to);
                touched.push_back(to);
            });
    }

    /// Finds the refuellings that contradict the trips now, and notes the trips whose conflicts differ.
    void judgeRefuellings() {
        const std::vector<Conflict> conflicts =
            rules.findConflicts(starts, ends, onTheWay, refuellings, refuellingPlaces);
        QHash<int, std::vector<RefuellingMark>> found;
        for (const Conflict& conflict : conflicts) {
            const TTankoKontrolaVstup& refuelling = refuellings[conflict.refuelling];
            found[order[conflict.trip]].push_back({refuelling.datum, refuelling.tachometr, conflict.tripIsEarlier});
        }
        for (const int slot : conflicted) {
            KeptTrip& trip = trips[slot];
            if (trip.alive && !trip.refuelled.empty() && !found.contains(slot)) {
                trip.refuelled.clear();
                touched.push_back(slot);
            }
        }
        conflicted.clear();
        for (auto entry = found.begin(); entry != found.end(); ++entry) {
            KeptTrip& trip = trips[entry.key()];
            conflicted.push_back(entry.key());
            if (trip.refuelled != entry.value()) {
                trip.refuelled = std::move(entry.value());
                touched.push_back(entry.key());
            }
        }
    }

    std::vector<TVymenaTachoVstup> exchanges;
    AnomalyOptions options;
    VehicleDates dates;
    Rules rules;

    std::deque<KeptTrip> trips; ///< By slot. Growing moves none of them.
    std::vector<int> freeSlots;
    QHash<int, int> slotOf;       ///< By id.
    std::vector<int> order;       ///< The slots in check order.
    std::vector<Position> starts; ///< In check order.
    std::vector<Position> ends;   ///< In check order.
    std::vector<TTankoKontrolaVstup> refuellings;
    RefuellingPlaces refuellingPlaces;
    std::vector<int> onTheWay;   ///< For each refuelling, the number of trips during which it was made.
    std::vector<int> conflicted; ///< The slots of the trips that refuellings contradict.
    std::vector<int> touched;    ///< The slots whose finding is made up again.
};

KeptTripJudgement::KeptTripJudgement() = default;

KeptTripJudgement::KeptTripJudgement(std::vector<TVymenaTachoVstup> exchanges, AnomalyOptions options,
                                     const VehicleDates& dates)
    : state_(std::make_unique<State>(std::move(exchanges), options, dates)) {}

KeptTripJudgement::~KeptTripJudgement() = default;
KeptTripJudgement::KeptTripJudgement(KeptTripJudgement&&) noexcept = default;
KeptTripJudgement& KeptTripJudgement::operator=(KeptTripJudgement&&) noexcept = default;

bool KeptTripJudgement::judgesBy(std::span<const TVymenaTachoVstup> exchanges, const VehicleDates& dates) const {
    if (!state_)
        return false;
    const auto same = [](const TVymenaTachoVstup& a, const TVymenaTachoVstup& b) {
        return a.datum == b.datum && a.tachoStare == b.tachoStare && a.tachoNove == b.tachoNove;
    };
    const VehicleDates& kept = state_->dates;
    return std::ranges::equal(state_->exchanges, exchanges, same) &&
           (!state_->options.checkOwnership ||
            (kept.purchased == dates.purchased && kept.decommissioned == dates.decommissioned));
}

std::vector<int> KeptTripJudgement::judge(std::span<const TJizdaKontrolaVstup> trips,
                                          std::vector<TTankoKontrolaVstup> refuellings) {
    State& state = *state_;
    state.trips.clear();
    state.freeSlots.clear();
    state.slotOf.clear();
    state.order.clear();
    state.starts.clear();
    state.ends.clear();
    state.conflicted.clear();
    state.slotOf.reserve(static_cast<qsizetype>(trips.size()));
    return state.update({}, trips, std::move(refuellings));
}

std::vector<int> KeptTripJudgement::update(std::span<const int> ids, std::span<const TJizdaKontrolaVstup> stored,
                                           std::optional<std::vector<TTankoKontrolaVstup>> refuellings) {
    return state_->update(ids, stored, std::move(refuellings));
}

const TJizdaKontrolaVysledek* KeptTripJudgement::finding(int id) const {
    const auto found = state_ ? state_->slotOf.constFind(id) : QHash<int, int>::const_iterator();
    return state_ && found != state_->slotOf.cend() ? &state_->trips[*found].finding : nullptr;
}

std::size_t KeptTripJudgement::size() const {
    return state_ ? static_cast<std::size_t>(state_->slotOf.size()) : 0;
}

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
                                               std::span<const TTankoKontrolaVstup> givenRefuellings,
                                               std::span<const TVymenaTachoVstup> exchanges, AnomalyOptions options,
                                               const VehicleDates& dates) {
    TJizdaKontrolaVysledekArray findings(trips.size());
    if (trips.empty())
        return findings;
    const Rules rules(exchanges, options, dates);
    std::vector<Trip> given;
    given.reserve(trips.size());
    for (const TJizdaKontrolaVstup& input : trips) {
        findings[given.size()].id = input.id;
        given.push_back(rules.tripOf(input));
    }
    // Small keys sort far faster than whole trips; the given position keeps equal trips in the order given.
    std::vector<std::tuple<qint64, SameDayOrder, int, int, std::size_t>> order;
    order.reserve(given.size());
    for (const Trip& trip : given)
        order.emplace_back(trip.start.day, trip.start.side, trip.departure.time, trip.start.reading, order.size());
    std::ranges::sort(order);
    const auto givenAt = [&](std::size_t index) { return std::get<std::size_t>(order[index]); };

    std::size_t lastToArrive = givenAt(0);
    for (std::size_t index = 0; index < order.size(); ++index) {
        const std::size_t trip = givenAt(index);
        const std::size_t previous = index > 0 ? givenAt(index - 1) : trip;
        rules.step(given[trip], index > 0 ? &given[previous] : nullptr, &given[lastToArrive],
                   [&](Target target, TripAnomaly anomaly, const QString& text) {
                       const std::size_t to = target == Target::Trip       ? trip
                                              : target == Target::Previous ? previous
                                                                           : lastToArrive;
                       Mark(findings[to], anomaly, text);
                   });
        if (given[trip].arrival > given[lastToArrive].arrival)
            lastToArrive = trip;
    }

    std::vector<Position> starts;
    std::vector<Position> ends;
    starts.reserve(order.size());
    ends.reserve(order.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        starts.push_back(given[givenAt(index)].start);
        ends.push_back(given[givenAt(index)].end);
    }
    const std::vector<TTankoKontrolaVstup> refuellings =
        WithReadings({givenRefuellings.begin(), givenRefuellings.end()});
    const RefuellingPlaces places = rules.place(refuellings);
    const auto conflicts =
        rules.findConflicts(starts, ends, CountOnTheWay(starts, ends, refuellings, places), refuellings, places);
    for (const Conflict& conflict : conflicts) {
        const std::size_t trip = givenAt(conflict.trip);
        const TTankoKontrolaVstup& refuelling = refuellings[conflict.refuelling];
        const int tripReading = conflict.tripIsEarlier ? given[trip].end.reading : given[trip].start.reading;
        Mark(findings[trip], TripAnomaly::RefuellingConflict,
             ConflictText(refuelling.datum, refuelling.tachometr, conflict.tripIsEarlier, tripReading));
    }
    return findings;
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
