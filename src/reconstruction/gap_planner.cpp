/*
 * Plans the trips that use up the kilometres of one gap. The constructor splits the distance into
 * a business and a private part, and plan() spends them in turn on the way home, the closing
 * errand, known routes, local trips and private trips. Most steps draw on the two remainders
 * through consume(). The Itinerary carries the present place, a pending way back, the rotation and
 * the use of the routes from gap to gap, so gaps have to be planned in order of time.
 */
#include "reconstruction/gap_planner.h"

#include "reconstruction/texts.h"
#include "reconstruction/variation.h"
#include "reconstruction/work_calendar.h"

#include <ranges>

namespace karvon {
namespace {

// Sets the largest number of local trips: 60 km make at most three.
constexpr int ShortLocalTripKm = 26;
// The aimed length of a private trip: 200 km are split into three if the gap has as many days.
constexpr int PrivateTripKm = 85;
// With fewer days than this, each is meant to get a local trip; from here on BusyDayShare applies,
// so that ten days aim at eight trips.
constexpr int FewWorkdays = 4;
constexpr double BusyDayShare = 0.8;
// A route of weight 6 counts two steps, and from weight 15 on the number stays at five.
constexpr double TripsPerWeightStep = 3;
constexpr double MaxWeightSteps = 5;

int PrivateKm(const TReconConfig& config, int km) {
    // A share above 100 counts as 100, so the business part cannot turn negative. 25 per cent of
    // 410 km is 102.5, rounded to the even 102.
    const bool shared = config.mode == ReconMode::Combined && config.privateSharePct > 0;
    return shared ? RoundHalfEven(std::min(config.privateSharePct, 100.0) / 100 * km) : 0;
}

struct RefuellingRoute {
    const TReconRouteTemplate* route = nullptr;
    QString destination;
};

/// A template that leads to the refuelling's town or starts there, else one whose destination the station is named for.
RefuellingRoute FindRefuellingRoute(const RouteTemplates& routes, const TReconAnchor& refuelling,
                                    const QString& place) {
    // The member pointer selects which end of a route is compared, and that same end becomes the
    // destination. The result points into the given routes, which must outlive it.
    const auto find = [&](QString TReconRouteTemplate::*end, auto accepts) {
        const auto found = std::ranges::find_if(
            routes, [&](const TReconRouteTemplate& route) { return route.isUsable() && accepts(route, route.*end); });
        return found == routes.end() ? RefuellingRoute() : RefuellingRoute{&*found, ((*found).*end).trimmed()};
    };
    const auto inTown = [&](const TReconRouteTemplate&, const QString& end) {
        return !refuelling.city.isEmpty() && SameText(end, refuelling.city);
    };
    const auto fromHereToTown = [&](const TReconRouteTemplate& route, const QString& end) {
        return inTown(route, end) && SameText(route.fromPlace, place);
    };
    const auto inStationName = [&](const TReconRouteTemplate&, const QString& end) {
        const QString name = end.trimmed();
        // Names of one or two characters are ignored, as they would turn up inside many station
        // names by chance.
        return name.size() > 2 && !SameText(name, place) && refuelling.station.contains(name, Qt::CaseInsensitive);
    };

    // From the most to the least specific: from here to the town, from elsewhere to it, starting
    // in it, and finally the station's name.
    RefuellingRoute match = find(&TReconRouteTemplate::toPlace, fromHereToTown);
    if (!match.route)
        match = find(&TReconRouteTemplate::toPlace, inTown);
    if (!match.route)
        match = find(&TReconRouteTemplate::fromPlace, inTown);
    return match.route ? match : find(&TReconRouteTemplate::toPlace, inStationName);
}

} // namespace

// The counters in uses run parallel to the positions in routes, not to the indexes of the engine's
// templates.
Itinerary::Itinerary(const TLogbookReconstructor& engine)
    : place(engine.homeBase()), routes(UsableRoutes(engine.routes)), uses(routes.size()) {
    for (const TReconTripPreview& trip : engine.chain.existingTrips)
        occupied.occupy(trip);
}

GapPlanner::GapPlanner(TLogbookReconstructor& engine, Itinerary& itinerary, const TReconGapSegment& gap)
    : engine_(engine), itinerary_(itinerary), gap_(gap), closing_(engine.chain.anchors[gap.toAnchor]),
      home_(engine.homeBase()), private_(PrivateKm(engine.chain.config, gap.kmToFill())),
      business_(gap.kmToFill() - private_) {
    // Both ends of the gap are included. Closed days bar the routes only; local and private trips
    // choose their days by other rules.
    for (QDate day = gap.firstDay(); day <= gap.lastDay(); day = day.addDays(1)) {
        days_.push_back(day);
        if (IsPublicHoliday(day, engine.chain.config.country) || engine.isBlockedDate(day))
            closedDays_.insert(day);
    }
}

std::vector<TPendingLeg> GapPlanner::plan() {
    const QString destination = nextDeparturePlace();
    driveHome(destination);
    // Its kilometres are set aside first, though it is driven last.
    const std::optional<TPendingLeg> lastLeg = planLastLeg(destination);
    driveRoutes();
    spendBusinessRest();
    // Must follow the business rest, which may still turn into private kilometres. Without a last
    // leg the invalid date matches no day.
    drivePrivately(lastLeg ? lastLeg->legDate : QDate());
    if (lastLeg) {
        // Added this late because the trips before it start from the place where the vehicle
        // stands until then, and its day should not yet count as used.
        add(*lastLeg);
        itinerary_.place = lastLeg->toPlace.trimmed();
    }
    // Legs with the same day and order keep the sequence in which they were added.
    std::ranges::stable_sort(legs_, std::less{},
                             [](const TPendingLeg& leg) { return std::tie(leg.legDate, leg.order); });
    // The legs are moved out, so a planner serves for one call.
    return std::move(legs_);
}

QString GapPlanner::nextDeparturePlace() const {
    if (closing_.kind != AnchorKind::ExistingTrip)
        return home_;
    // Falls back to home when the trip is not found or names no place.
    const auto trip = std::ranges::find(engine_.chain.existingTrips, closing_.sourceId, &TReconTripPreview::tripId);
    return trip == engine_.chain.existingTrips.end() || IsBlank(trip->fromPlace) ? home_ : trip->fromPlace.trimmed();
}

void GapPlanner::driveHome(const QString& destination) {
    // Taking the way back out of the itinerary keeps it from being driven twice. It still carries
    // the date of the errand in an earlier gap, which is moved into this one: the 10th becomes the
    // 12th if the gap starts then.
    if (std::optional<TPendingLeg> back = std::exchange(itinerary_.wayBack, std::nullopt)) {
        back->legDate = std::clamp(back->legDate, gap_.firstDay(), gap_.lastDay());
        back->legKm = std::min(back->legKm, budget());
        back->fromPlace = itinerary_.place;
        consume(back->legKm);
        add(*back);
        itinerary_.place = home_;
    } else if (!SameText(itinerary_.place, home_) && SameText(destination, home_)) {
        add(transfer(gap_.firstDay(), home_, DayOrder::WayHome));
        itinerary_.place = home_;
    }
}

std::optional<TPendingLeg> GapPlanner::planLastLeg(const QString& destination) {
    // Errands need business kilometres, while a transfer to the next trip may also use private
    // ones.
    if (closing_.isWorkshopVisit() && closing_.serviceRoundTrip && business_ > 0)
        return legToWorkshop();
    if (closing_.kind == AnchorKind::Refuelling && business_ > 0)
        return legToRefuelling();
    if (closing_.kind == AnchorKind::ExistingTrip && budget() > 0 && !SameText(itinerary_.place, destination))
        return transfer(gap_.lastDay(), destination, DayOrder::Last);
    return std::nullopt;
}

std::optional<TPendingLeg> GapPlanner::legToWorkshop() {
    const QString workshop = closing_.serviceDestination.trimmed();
    // A distance given with the visit has priority over the known route. If it exceeds the
    // business kilometres it is shortened, 120 to 80 for instance, whereas a refuelling that is
    // too far gets no leg.
    const int km = closing_.serviceKm > 0 ? closing_.serviceKm : engine_.routeKm(itinerary_.place, workshop);
    if (km <= 0)
        return std::nullopt;
    return errand({.legKm = std::min(km, business_),
                   .toPlace = workshop.isEmpty() ? itinerary_.place : workshop,
                   .purpose = IsBlank(closing_.servicePurpose) ? ServiceText.text() : closing_.servicePurpose.trimmed(),
                   .serviceLeg = true},
                  true);
}

std::optional<TPendingLeg> GapPlanner::legToRefuelling() {
    const QString& town = closing_.city;
    // The vehicle is already in town, so the refuelling needs no trip of its own.
    if (!town.isEmpty() && SameText(town, itinerary_.place))
        return std::nullopt;
    const auto [route, destination] = FindRefuellingRoute(engine_.routes, closing_, itinerary_.place);
    // A template that is too long is not shortened; the direct distance to the town is tried
    // instead.
    if (route && route->km <= business_)
        return errand(
            {.legKm = route->km, .via = route->via, .toPlace = destination, .purpose = route->purpose, .fuelLeg = true},
            route->roundTrip);
    const int km = engine_.routeKm(itinerary_.place, town);
    if (km <= 0 || km > business_)
        return std::nullopt;
    return errand({.legKm = km, .toPlace = town, .purpose = engine_.localPurpose(), .fuelLeg = true}, true);
}

/// Completes the leg to the stop that closes the gap, and leaves the way back to the next gap.
TPendingLeg GapPlanner::errand(TPendingLeg leg, bool returns) {
    leg.legDate = gap_.lastDay();
    leg.fromPlace = itinerary_.place;
    leg.order = DayOrder::Last;
    consume(leg.legKm);
    // The way back is a copy with the same length, charged to the gap that drives it. A
    // destination at home needs none.
    if (returns && !SameText(leg.toPlace, home_)) {
        itinerary_.wayBack = leg;
        itinerary_.wayBack->toPlace = home_;
        itinerary_.wayBack->order = DayOrder::WayHome;
    }
    return leg;
}

/// The vehicle has to get there, so a way that is unknown or too long takes all that is left.
TPendingLeg GapPlanner::transfer(QDate day, const QString& to, DayOrder order) {
    const int known = engine_.routeKm(itinerary_.place, to);
    // With 25 km left, a known way of 40 gives 25, and so does an unknown one.
    const int km = known < 1 ? budget() : std::min(known, budget());
    consume(km);
    return {.legDate = day,
            .legKm = km,
            .fromPlace = itinerary_.place,
            .toPlace = to,
            .purpose = engine_.localPurpose(),
            .order = order};
}

void GapPlanner::driveRoutes() {
    const std::vector<int>& routes = itinerary_.routes;
    if (routes.empty())
        return;
    qint64 allKm = 0;
    for (const int index : routes)
        allKm += engine_.routes[index].drivenKm();
    // The average is in whole kilometres, and at least one.
    const qint64 averageKm = std::max<qint64>(allKm / std::ssize(routes), 1);
    // Spreads the uses over the gap: 600 km at an average of 120 give five, which over ten days
    // start looking at days 0, 2, 4, 6 and 8.
    const int expectedUses = std::max(RoundHalfEven(business_ / static_cast<double>(averageKm)), 1);

    for (int use = 0; business_ > 0; ++use) {
        const std::optional<RouteChoice> choice = chooseRoute(use * std::ssize(days_) / expectedUses);
        if (!choice)
            return;
        ++itinerary_.uses[choice->position];
        // The next search begins behind the chosen route, so that equal scores alternate.
        itinerary_.rotation = (choice->position + 1) % routes.size();
        for (TPendingLeg& leg :
             LegsOfRoute(engine_.routes, routes[choice->position], itinerary_.place, choice->day, use, business_)) {
            consume(leg.legKm);
            add(std::move(leg));
        }
    }
}

/// The template that has been driven least for its weight; the rotation breaks ties.
std::optional<GapPlanner::RouteChoice> GapPlanner::chooseRoute(qint64 firstDayIndex) const {
    std::optional<RouteChoice> best;
    double bestScore = std::numeric_limits<double>::infinity();
    const size_t count = itinerary_.routes.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t position = (itinerary_.rotation + step) % count;
        const TReconRouteTemplate& route = engine_.routes[itinerary_.routes[position]];
        const double weight = std::clamp(route.weight / TripsPerWeightStep, 0.0, MaxWeightSteps);
        // The half makes the weight count before the first use: unused, a route with two steps
        // scores 0.5 / 3 and one without steps 0.5 / 1. After one use the first has 1.5 / 3 and
        // draws level.
        const double score = (itinerary_.uses[position] + 0.5) / (weight + 1);
        if (score >= bestScore || !FitsFrom(route, itinerary_.place, business_))
            continue;
        const auto allowed = [&](QDate day) { return route.allows(day) && !closedDays_.contains(day); };
        // A route becomes the best only if it has a day, so one without does not keep out others
        // with a higher score.
        if (const auto day = PickDay(days_, firstDayIndex, allowed, std::bind_front(&GapPlanner::isUsed, this))) {
            best = {position, *day};
            bestScore = score;
        }
    }
    return best;
}

void GapPlanner::spendBusinessRest() {
    // Emptied at once, because the branches below place these kilometres without calling
    // consume().
    const int km = std::exchange(business_, 0);
    if (km <= 0)
        return;
    if (km <= NegligibleKm) {
        // A small remainder lengthens the most recently added business leg on a free workday. Legs
        // to a stop keep their length.
        for (TPendingLeg& leg : legs_ | std::views::reverse) {
            if (leg.business && !leg.fuelLeg && !leg.serviceLeg && engine_.isFreeWorkday(leg.legDate)) {
                leg.legKm += km;
                return;
            }
        }
    }

    if (std::vector<QDate> workdays = engine_.freeWorkdays(gap_); !workdays.empty()) {
        driveLocally(km, std::move(workdays));
    } else if (engine_.chain.config.mode == ReconMode::Combined) {
        // drivePrivately runs next and spends them.
        private_ += km;
    } else {
        add(localLeg(gap_.lastDay(), km));
        legs_.back().nonWorkday = true;
    }
}

void GapPlanner::driveLocally(int km, std::vector<QDate> days) {
    // Unused days move to the front and both groups keep their order, so trips fall on free days
    // first.
    std::ranges::stable_partition(days, [this](QDate day) { return !isUsed(day); });
    const int dayCount = static_cast<int>(days.size());
    // The last day is left to the next gap, which begins on it.
    const bool sharesLastDay = gap_.index + 1 < std::ssize(engine_.chain.gaps) && days.back() == gap_.lastDay();
    const int ownDays = dayCount > 1 && sharesLastDay ? dayCount - 1 : dayCount;

    const int busyDays = ownDays < FewWorkdays ? ownDays : RoundHalfEven(BusyDayShare * ownDays);
    // The limits are the fewest trips that LocalTripKm allows and the most that ShortLocalTripKm
    // allows. LocalTripKm must not be the smaller of the two, or the limits would cross and clamp
    // would be undefined.
    const int wanted = std::clamp(busyDays, CeilDiv(km, LocalTripKm), CeilDiv(km, ShortLocalTripKm));
    const int count = std::min(wanted, LocalTripsPerDay * dayCount);
    // If the days cannot hold the wanted number, the parts may have to exceed LocalTripKm, so 0 is
    // passed in its place. The last argument depends on the gap's date and index alone, so it is
    // the same on each run.
    const std::vector<int> parts =
        SplitKm(km, count, count == wanted ? LocalTripKm : 0, DaySerial(gap_.firstDay()) + gap_.index * 19);
    for (int part = 0; part < count; ++part) {
        // Enough days are spread from first to last: three trips over eight days take 0, 3 and 7.
        // Otherwise the trips go round all days, the shared last one included.
        const int day = ownDays < count ? part % dayCount : (ownDays - 1) * part / std::max(count - 1, 1);
        add(localLeg(days[day], parts[part]));
    }
}

void GapPlanner::drivePrivately(QDate lastLegDay) {
    if (private_ <= 0)
        return;
    // No more parts than days, so on a short gap the trips grow longer.
    const int count = std::min(CeilDiv(private_, PrivateTripKm), static_cast<int>(days_.size()));
    const std::vector<int> parts = SplitKm(private_, count, 0, DaySerial(gap_.lastDay()) + gap_.index * 31);
    const std::vector<QDate> days = privateDays();
    for (size_t part = 0; part < parts.size(); ++part) {
        // Blocked days may have been dropped from the list, leaving fewer days than parts; the
        // count then starts again at the first.
        const QDate day = days[part % days.size()];
        add({.legDate = day,
             .legKm = parts[part],
             .fromPlace = itinerary_.place,
             .toPlace = itinerary_.place,
             .purpose = PrivatePurposeText,
             .business = false,
             .order = day == lastLegDay ? DayOrder::BeforeLast : DayOrder::Last});
    }
}

/// Unused days off, then unused workdays, then the used days; the latest first.
std::vector<QDate> GapPlanner::privateDays() const {
    std::vector<QDate> days(days_.rbegin(), days_.rend());
    const auto blocked = [this](QDate day) { return engine_.isBlockedDate(day); };
    // If the whole gap is blocked, its days are used all the same, since the kilometres must go
    // somewhere and the caller divides by the number of days.
    if (std::ranges::all_of(days, blocked))
        return days;
    std::erase_if(days, blocked);
    // The result begins at the first used day, so the second partition reorders just the unused
    // ones. Both are stable, which keeps the latest day first within each group.
    const auto used = std::ranges::stable_partition(days, [this](QDate day) { return !isUsed(day); });
    std::stable_partition(days.begin(), used.begin(), [this](QDate day) { return !engine_.isFreeWorkday(day); });
    return days;
}

TPendingLeg GapPlanner::localLeg(QDate day, int km) const {
    // One leg out and back: it starts and ends at the present place, with the local destination on
    // the way. The values follow the order of the fields, so swapping two text fields there would
    // mix them up without an error.
    return {day, km, itinerary_.place, engine_.localDestination(), itinerary_.place, engine_.localPurpose()};
}

void GapPlanner::add(TPendingLeg leg) {
    // Lets isUsed() see the day when later trips choose theirs.
    plannedDays_.insert(leg.legDate);
    legs_.push_back(std::move(leg));
}

/// From the business kilometres as long as they last.
void GapPlanner::consume(int km) {
    // Must come before the next line, as it needs the old business value. With 30 business and 50
    // private kilometres, a leg of 45 leaves 0 and 35.
    private_ -= std::max(km - business_, 0);
    business_ = std::max(business_ - km, 0);
}

bool GapPlanner::isUsed(QDate day) const {
    return plannedDays_.contains(day) || !itinerary_.occupied.on(day).empty();
}

} // namespace karvon
