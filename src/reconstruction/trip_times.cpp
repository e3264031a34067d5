/*
 * Finds a departure and an arrival for one trip at a time among the slots already taken on its
 * day. A Placer first settles the usual duration and the window of the day, then tries placements
 * from the most comfortable to the most cramped. The chosen slot joins the occupied ones, so
 * earlier calls shape later ones and the order of calls matters. Variety comes from a hash of the
 * slot count, the day and the distance, which makes equal input give equal times.
 */
#include "reconstruction/trip_times.h"

#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/vehicle_types.h"
#include "reconstruction/variation.h"

#include <algorithm>

namespace karvon {
namespace {

using namespace std::chrono_literals;
using std::chrono::minutes;
using Time = std::chrono::seconds;

// The day that proposed trips are placed in: departures from six, business ones until five in the afternoon.
constexpr Time DayStart = 6h;
constexpr Time LastBusinessDeparture = 17h;
constexpr Time DayEnd = 23h + 55min;
constexpr Time LastMinute = 23h + 59min;
constexpr Time UsualPause = 15min;
constexpr Time ShortestPause = 5min;
constexpr Time ScanStep = 10min;
// A driver breaks after four and a half hours at the wheel; with its breaks a trip takes at most fourteen hours.
constexpr int DriveBetweenBreaks = 270;
constexpr int MaxMinutesWithBreaks = 840;
constexpr int MinDriveMinutes = 10;
/// Their drivers break for 45 minutes, those of every other vehicle for 30.
constexpr VehicleType HeavyVehicleTypes[]{VehicleType::Lorry, VehicleType::Bus};

Time SinceMidnight(QTime time) {
    return Time(time.msecsSinceStartOfDay() / 1000);
}

// Rounds to the nearest minute and a tie to the even one: both 90 and 150 seconds give 2.
int WholeMinutes(Time duration) {
    return static_cast<int>(std::chrono::round<minutes>(duration).count());
}

/// How long a trip takes, in minutes.
struct Pace {
    // With the breaks and, for a circuit, the stay.
    int total = 0;
    int driving = 0;
    // Equals the whole driving time when there is no break.
    int sinceBreak = 0;
    int breaks = 0;
};

Pace UsualPace(const TimeRequest& trip, int salt) {
    // Without a known time, a kilometre takes a minute.
    const int total = trip.driveMinutes >= 1 ? std::clamp(trip.driveMinutes, 5, MaxDriveMinutes)
                      : trip.circuit         ? LocalTripMinutes(trip.km, trip.day, salt)
                                             : RoundUpToFive(std::clamp(trip.km, MinDriveMinutes, MaxDriveMinutes));
    // A circuit's total may include time spent standing, so its driving is estimated from the
    // distance, at a minute per kilometre.
    const int driving = trip.circuit ? std::max(std::min(trip.km, total), MinDriveMinutes) : total;
    if (!trip.business || trip.breakLength <= 0 || trip.circuit || driving <= DriveBetweenBreaks)
        return {total, driving, driving};
    // Subtracting one keeps a break from falling at the very end: 540 minutes need one break and
    // leave 270 after it. A drive of 600 minutes with breaks of 30 gets two, takes 660 in total
    // and has 60 minutes since the last.
    const int breaks = (driving - 1) / DriveBetweenBreaks;
    return {RoundUpToFive(std::min(driving + breaks * trip.breakLength, MaxMinutesWithBreaks)), driving,
            (driving - 1) % DriveBetweenBreaks + 1, breaks};
}

/// At 90 km/h, or a local trip with hardly a stay.
int HurriedMinutes(const TimeRequest& trip, const Pace& usual) {
    // A one-way trip of 45 km takes 30 minutes, a circuit of 20 km takes 35 unless its usual time
    // is shorter.
    const int hurried = trip.circuit ? std::max(std::min(trip.km, usual.total) + 15, 25)
                                     : std::max(RoundHalfEven(trip.km / 90.0 * 60), MinDriveMinutes);
    return std::min(hurried, usual.total);
}

struct Placement {
    TReconTimeSlot slot;
    int breaks = 0;
};

/// Looks for room for one trip among those that its day already has.
class Placer {
public:
    // The fields are initialised in the order of their declaration, and latestStart_ reads
    // earliest_ and latestEnd_, so they must stay declared before it. A business trip that may not
    // begin before 18:00 has its latest start moved from 17:00 to 18:00.
    Placer(const TimeSlots& occupied, const TimeRequest& trip)
        : trip_(trip), taken_(occupied.on(trip.day)), pace_(UsualPace(trip, occupied.count())),
          hash_((quint32(occupied.count() + 1) * 173) ^ (DaySerial(trip.day) * 37) ^ (quint32(trip.km) * 53)),
          earliest_(trip.notBefore ? std::max(SinceMidnight(*trip.notBefore), DayStart) : DayStart),
          latestEnd_(trip.notAfter ? std::min(SinceMidnight(*trip.notAfter), DayEnd) : DayEnd),
          latestStart_(trip.business ? std::min(std::max(LastBusinessDeparture, earliest_), latestEnd_) : latestEnd_) {
        for (const TReconTimeSlot& slot : taken_) {
            // A slot that ends beyond the window does not push the trip behind it, but fits()
            // still keeps the two from overlapping.
            if (slot.endTime <= latestEnd_)
                previousEnd_ = std::max(previousEnd_.value_or(slot.endTime), slot.endTime);
        }
    }

    Placement place() const {
        if (const auto start = preferredStart(); start && *start <= latestStart_)
            return at(*start, pace_.total, pace_.sinceBreak, pace_.breaks);
        // True only for business trips, as the others have both limits equal. Departing after the
        // usual limit is tried before the pause shrinks to five minutes.
        if (latestEnd_ > latestStart_) {
            if (const auto start = scan(after(UsualPause), latestEnd_, pace_.total))
                return at(*start, pace_.total, pace_.sinceBreak, pace_.breaks);
        }

        const Time first = after(ShortestPause);
        if (const auto start = scan(first, latestStart_, pace_.total))
            return at(*start, pace_.total, std::min(pace_.total, pace_.sinceBreak), pace_.breaks);
        // Only now is the trip shortened. One hurried to at most 270 minutes also loses its
        // breaks.
        const int hurried = HurriedMinutes(trip_, pace_);
        if (const auto start = scan(first, latestStart_, hurried))
            return at(*start, hurried, std::min(hurried, pace_.sinceBreak),
                      hurried > DriveBetweenBreaks ? pace_.breaks : 0);

        // The last resort no longer asks fits(), so the slot may overlap others. It is cut at the
        // end of the window: 30 minutes from 23:40 become 15 when the window closes at 23:55.
        const Time start = std::min(first, latestEnd_);
        const Time end = std::min(start + minutes(hurried), latestEnd_);
        return {{start, end, WholeMinutes(end - start), trip_.business}};
    }

private:
    Placement at(Time start, int duration, int driveMinutes, int breaks) const {
        return {{start, start + minutes(duration), driveMinutes, trip_.business}, breaks};
    }

    Time after(Time pause) const { return previousEnd_ ? std::max(*previousEnd_ + pause, earliest_) : earliest_; }

    // The comparisons are strict, so a trip may start at the very moment another ends.
    bool fits(Time start, int duration) const {
        const Time end = start + minutes(duration);
        return end <= latestEnd_ && std::ranges::none_of(taken_, [&](const TReconTimeSlot& slot) {
                   return start < slot.endTime && end > slot.startTime;
               });
    }

    std::optional<Time> scan(Time first, Time last, int duration) const {
        for (Time start = first; start <= last; start += ScanStep) {
            if (fits(start, duration))
                return start;
        }
        return std::nullopt;
    }

    // Tests only the room for the trip; place() compares the result with the latest start.
    std::optional<Time> preferredStart() const {
        for (const Time start : previousEnd_ ? startsAfterPrevious() : startsOfDay()) {
            if (fits(start, pace_.total))
                return start;
        }
        return std::nullopt;
    }

    std::vector<Time> startsOfDay() const {
        const Time usual = SinceMidnight(trip_.defaultDeparture);
        // The shift is 0 to 135 minutes in quarters of an hour. For a usual departure at 8:00 and
        // a hash ending in 3, 8:45 is tried first and 8:00 second.
        return {std::max(usual + minutes(hash_ % 10 * 15), earliest_), std::max(usual, earliest_)};
    }

    std::vector<Time> startsAfterPrevious() const {
        // From 20 to 90 minutes in steps of five.
        const minutes pause(hash_ % 15 * 5 + 20);
        const minutes rest(trip_.breakLength);
        const int driven = trip_.business && trip_.breakLength > 0 ? driveSinceBreak() : 0;
        // After 200 minutes at the wheel a drive of 100 would pass 270, so the first two
        // candidates leave at least a full break. The shorter pauses remain for a day without that
        // much room.
        if (driven > 0 && driven + pace_.driving > DriveBetweenBreaks)
            return {after(std::max(pause, rest)), after(rest), after(UsualPause), after(ShortestPause)};
        return {after(pause), after(UsualPause), after(ShortestPause)};
    }

    int driveSinceBreak() const {
        std::vector<TReconTimeSlot> earlier;
        std::ranges::copy_if(taken_, std::back_inserter(earlier),
                             [&](const TReconTimeSlot& slot) { return slot.business && slot.endTime <= latestEnd_; });
        // Slots are kept in the order they were added, not by time, while the sum below needs
        // neighbours in time.
        std::ranges::stable_sort(earlier, {}, &TReconTimeSlot::startTime);
        int driven = 0;
        Time previousEnd{};
        for (const TReconTimeSlot& slot : earlier) {
            // A pause as long as a break starts the count anew. With breaks of 30, drives of 100
            // and 120 minutes add up to 220 when 10 minutes apart, but leave 120 when 30 apart.
            const bool rested = WholeMinutes(slot.startTime - previousEnd) >= trip_.breakLength;
            driven = (rested ? 0 : driven) + slot.driveMinutes;
            previousEnd = slot.endTime;
        }
        return driven;
    }

    const TimeRequest& trip_;
    std::span<const TReconTimeSlot> taken_;
    Pace pace_;
    quint32 hash_;
    Time earliest_;
    Time latestEnd_;
    Time latestStart_;
    std::optional<Time> previousEnd_;
};

} // namespace

void TimeSlots::addTimeSlot(QDate day, const TReconTimeSlot& slot) {
    days_[day].push_back(slot);
    // Counts the slots of all days and feeds the hash, so that two equal trips on one day can get
    // different pauses.
    ++count_;
}

void TimeSlots::occupy(const TReconTripPreview& trip) {
    if (!HasTimeOfDay(trip.departure) && !HasTimeOfDay(trip.arrival))
        return;
    const auto add = [&](QDate day, Time start, Time end) {
        // The whole span counts as driving, up to the 270 minutes possible without a break: a trip
        // of six hours counts as 270.
        addTimeSlot(day, {start, end, std::clamp(WholeMinutes(end - start), 0, DriveBetweenBreaks), trip.business});
    };
    const Time departure = SinceMidnight(trip.departure.time());
    const Time arrival = SinceMidnight(trip.arrival.time());
    if (trip.day() == trip.arrival.date())
        return add(trip.day(), departure, arrival);
    // A trip from 22:00 to 1:30 takes 22:00 to 23:59 on the first day and 0:00 to 1:30 on the day
    // it arrives.
    add(trip.day(), departure, LastMinute);
    add(trip.arrival.date(), 0s, arrival);
}

// The span refers to the stored slots and holds only until another one is added to that day.
std::span<const TReconTimeSlot> TimeSlots::on(QDate day) const {
    const auto found = days_.find(day);
    return found == days_.end() ? std::span<const TReconTimeSlot>() : found->second;
}

TripTimes ScheduleTripTimes(TimeSlots& occupied, const TimeRequest& trip) {
    // The Placer is gone after this statement, so its span of the day's slots is no longer in use
    // when the next line adds to them.
    const auto [slot, breaks] = Placer(occupied, trip).place();
    occupied.addTimeSlot(trip.day, slot);
    const QDateTime midnight = WallTime(trip.day);
    return {midnight.addSecs(slot.startTime.count()), midnight.addSecs(slot.endTime.count()), breaks};
}

int BreakMinutes(int vehicleType) {
    return std::ranges::count(HeavyVehicleTypes, static_cast<VehicleType>(vehicleType)) > 0 ? 45 : 30;
}

QString BreakNote(int count, int length) {
    if (count < 1 || length < 1)
        return {};
    return count == 1 ? lng::Dialogs("dlgReconBreakNoteFmt").format(length)
                      : lng::Dialogs("dlgReconBreakMultiNoteFmt").format(count, length);
}

} // namespace karvon
