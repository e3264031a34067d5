#include "reconstruction/gap_planner.h"

#include "reconstruction/texts.h"
#include "reconstruction/variation.h"
#include "reconstruction/work_calendar.h"

#include <ranges>

namespace karvon {
namespace {

constexpr int ShortLocalTripKm = 26;
constexpr int PrivateTripKm = 85;
constexpr int FewWorkdays = 4;
constexpr double BusyDayShare = 0.8;
constexpr double TripsPerWeightStep = 3;
constexpr double MaxWeightSteps = 5;

int PrivateKm(const TReconConfig& config, int km) {
    const bool shared = config.Mode == ReconMode::Combined && config.PrivateSharePct > 0;
    return shared ? RoundHalfEven(std::min(config.PrivateSharePct, 100.0) / 100 * km) : 0;
}

struct RefuellingRoute {
    const TReconRouteTemplate* route = nullptr;
    QString destination;
};

/// A template that leads to the refuelling's town or starts there, else one whose destination the station is named for.
RefuellingRoute FindRefuellingRoute(const RouteTemplates& routes, const TReconAnchor& refuelling,
                                    const QString& place) {
    const auto find = [&](QString TReconRouteTemplate::*end, auto accepts) {
        const auto found = std::ranges::find_if(
            routes, [&](const TReconRouteTemplate& route) { return route.isUsable() && accepts(route, route.*end); });
        return found == routes.end() ? RefuellingRoute() : RefuellingRoute{&*found, ((*found).*end).trimmed()};
    };
    const auto inTown = [&](const TReconRouteTemplate&, const QString& end) {
        return !refuelling.City.isEmpty() && SameText(end, refuelling.City);
    };
    const auto fromHereToTown = [&](const TReconRouteTemplate& route, const QString& end) {
        return inTown(route, end) && SameText(route.FromPlace, place);
    };
    const auto inStationName = [&](const TReconRouteTemplate&, const QString& end) {
        const QString name = end.trimmed();
        return name.size() > 2 && !SameText(name, place) && refuelling.Station.contains(name, Qt::CaseInsensitive);
    };

    RefuellingRoute match = find(&TReconRouteTemplate::ToPlace, fromHereToTown);
    if (!match.route)
        match = find(&TReconRouteTemplate::ToPlace, inTown);
    if (!match.route)
        match = find(&TReconRouteTemplate::FromPlace, inTown);
    return match.route ? match : find(&TReconRouteTemplate::ToPlace, inStationName);
}

} // namespace

Itinerary::Itinerary(const TLogbookReconstructor& engine)
    : place(engine.homeBase()), routes(UsableRoutes(engine.Routes)), uses(routes.size()) {
    for (const TReconTripPreview& trip : engine.Chain.ExistingTrips)
        occupied.occupy(trip);
}

GapPlanner::GapPlanner(TLogbookReconstructor& engine, Itinerary& itinerary, const TReconGapSegment& gap)
    : engine_(engine), itinerary_(itinerary), gap_(gap), closing_(engine.Chain.Anchors[gap.ToAnchor]),
      home_(engine.homeBase()), private_(PrivateKm(engine.Chain.Config, gap.KmToFill())),
      business_(gap.KmToFill() - private_) {
    for (QDate day = gap.firstDay(); day <= gap.lastDay(); day = day.addDays(1)) {
        days_.push_back(day);
        if (IsPublicHoliday(day, engine.Chain.Config.Country) || engine.IsBlockedDate(day))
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
    drivePrivately(lastLeg ? lastLeg->LegDate : QDate());
    if (lastLeg) {
        add(*lastLeg);
        itinerary_.place = lastLeg->ToPlace.trimmed();
    }
    std::ranges::stable_sort(legs_, std::less{},
                             [](const TPendingLeg& leg) { return std::tie(leg.LegDate, leg.Order); });
    return std::move(legs_);
}

QString GapPlanner::nextDeparturePlace() const {
    if (closing_.Kind != AnchorKind::ExistingTrip)
        return home_;
    const auto trip = std::ranges::find(engine_.Chain.ExistingTrips, closing_.SourceId, &TReconTripPreview::TripId);
    return trip == engine_.Chain.ExistingTrips.end() || IsBlank(trip->FromPlace) ? home_ : trip->FromPlace.trimmed();
}

void GapPlanner::driveHome(const QString& destination) {
    if (std::optional<TPendingLeg> back = std::exchange(itinerary_.wayBack, std::nullopt)) {
        back->LegDate = std::clamp(back->LegDate, gap_.firstDay(), gap_.lastDay());
        back->LegKm = std::min(back->LegKm, budget());
        back->FromPlace = itinerary_.place;
        consume(back->LegKm);
        add(*back);
        itinerary_.place = home_;
    } else if (!SameText(itinerary_.place, home_) && SameText(destination, home_)) {
        add(transfer(gap_.firstDay(), home_, DayOrder::WayHome));
        itinerary_.place = home_;
    }
}

std::optional<TPendingLeg> GapPlanner::planLastLeg(const QString& destination) {
    if (closing_.isWorkshopVisit() && closing_.ServiceRoundTrip && business_ > 0)
        return legToWorkshop();
    if (closing_.Kind == AnchorKind::Refuelling && business_ > 0)
        return legToRefuelling();
    if (closing_.Kind == AnchorKind::ExistingTrip && budget() > 0 && !SameText(itinerary_.place, destination))
        return transfer(gap_.lastDay(), destination, DayOrder::Last);
    return std::nullopt;
}

std::optional<TPendingLeg> GapPlanner::legToWorkshop() {
    const QString workshop = closing_.ServiceDestination.trimmed();
    const int km = closing_.ServiceKm > 0 ? closing_.ServiceKm : engine_.RouteKm(itinerary_.place, workshop);
    if (km <= 0)
        return std::nullopt;
    return errand({.LegKm = std::min(km, business_),
                   .ToPlace = workshop.isEmpty() ? itinerary_.place : workshop,
                   .Purpose = IsBlank(closing_.ServicePurpose) ? ServiceText.text() : closing_.ServicePurpose.trimmed(),
                   .ServiceLeg = true},
                  true);
}

std::optional<TPendingLeg> GapPlanner::legToRefuelling() {
    const QString& town = closing_.City;
    if (!town.isEmpty() && SameText(town, itinerary_.place))
        return std::nullopt;
    const auto [route, destination] = FindRefuellingRoute(engine_.Routes, closing_, itinerary_.place);
    if (route && route->Km <= business_)
        return errand(
            {.LegKm = route->Km, .Via = route->Via, .ToPlace = destination, .Purpose = route->Purpose, .FuelLeg = true},
            route->RoundTrip);
    const int km = engine_.RouteKm(itinerary_.place, town);
    if (km <= 0 || km > business_)
        return std::nullopt;
    return errand({.LegKm = km, .ToPlace = town, .Purpose = engine_.localPurpose(), .FuelLeg = true}, true);
}

/// Completes the leg to the stop that closes the gap, and leaves the way back to the next gap.
TPendingLeg GapPlanner::errand(TPendingLeg leg, bool returns) {
    leg.LegDate = gap_.lastDay();
    leg.FromPlace = itinerary_.place;
    leg.Order = DayOrder::Last;
    consume(leg.LegKm);
    if (returns && !SameText(leg.ToPlace, home_)) {
        itinerary_.wayBack = leg;
        itinerary_.wayBack->ToPlace = home_;
        itinerary_.wayBack->Order = DayOrder::WayHome;
    }
    return leg;
}

/// The vehicle has to get there, so a way that is unknown or too long takes all that is left.
TPendingLeg GapPlanner::transfer(QDate day, const QString& to, DayOrder order) {
    const int known = engine_.RouteKm(itinerary_.place, to);
    const int km = known < 1 ? budget() : std::min(known, budget());
    consume(km);
    return {.LegDate = day,
            .LegKm = km,
            .FromPlace = itinerary_.place,
            .ToPlace = to,
            .Purpose = engine_.localPurpose(),
            .Order = order};
}

void GapPlanner::driveRoutes() {
    const std::vector<int>& routes = itinerary_.routes;
    if (routes.empty())
        return;
    qint64 allKm = 0;
    for (const int index : routes)
        allKm += engine_.Routes[index].drivenKm();
    // The average is in whole kilometres, and at least one.
    const qint64 averageKm = std::max<qint64>(allKm / std::ssize(routes), 1);
    const int expectedUses = std::max(RoundHalfEven(business_ / static_cast<double>(averageKm)), 1);

    for (int use = 0; business_ > 0; ++use) {
        const std::optional<RouteChoice> choice = chooseRoute(use * std::ssize(days_) / expectedUses);
        if (!choice)
            return;
        ++itinerary_.uses[choice->position];
        itinerary_.rotation = (choice->position + 1) % routes.size();
        for (TPendingLeg& leg :
             LegsOfRoute(engine_.Routes, routes[choice->position], itinerary_.place, choice->day, use, business_)) {
            consume(leg.LegKm);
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
        const TReconRouteTemplate& route = engine_.Routes[itinerary_.routes[position]];
        const double weight = std::clamp(route.Weight / TripsPerWeightStep, 0.0, MaxWeightSteps);
        const double score = (itinerary_.uses[position] + 0.5) / (weight + 1);
        if (score >= bestScore || !FitsFrom(route, itinerary_.place, business_))
            continue;
        const auto allowed = [&](QDate day) { return route.allows(day) && !closedDays_.contains(day); };
        if (const auto day = PickDay(days_, firstDayIndex, allowed, std::bind_front(&GapPlanner::isUsed, this))) {
            best = {position, *day};
            bestScore = score;
        }
    }
    return best;
}

void GapPlanner::spendBusinessRest() {
    const int km = std::exchange(business_, 0);
    if (km <= 0)
        return;
    if (km <= NegligibleKm) {
        for (TPendingLeg& leg : legs_ | std::views::reverse) {
            if (leg.Business && !leg.FuelLeg && !leg.ServiceLeg && engine_.isFreeWorkday(leg.LegDate)) {
                leg.LegKm += km;
                return;
            }
        }
    }

    if (std::vector<QDate> workdays = engine_.freeWorkdays(gap_); !workdays.empty()) {
        driveLocally(km, std::move(workdays));
    } else if (engine_.Chain.Config.Mode == ReconMode::Combined) {
        private_ += km;
    } else {
        add(localLeg(gap_.lastDay(), km));
        legs_.back().NonWorkday = true;
    }
}

void GapPlanner::driveLocally(int km, std::vector<QDate> days) {
    std::ranges::stable_partition(days, [this](QDate day) { return !isUsed(day); });
    const int dayCount = static_cast<int>(days.size());
    // The last day is left to the next gap, which begins on it.
    const bool sharesLastDay = gap_.Index + 1 < std::ssize(engine_.Chain.Gaps) && days.back() == gap_.lastDay();
    const int ownDays = dayCount > 1 && sharesLastDay ? dayCount - 1 : dayCount;

    const int busyDays = ownDays < FewWorkdays ? ownDays : RoundHalfEven(BusyDayShare * ownDays);
    const int wanted = std::clamp(busyDays, CeilDiv(km, LocalTripKm), CeilDiv(km, ShortLocalTripKm));
    const int count = std::min(wanted, LocalTripsPerDay * dayCount);
    const std::vector<int> parts =
        SplitKm(km, count, count == wanted ? LocalTripKm : 0, DaySerial(gap_.firstDay()) + gap_.Index * 19);
    for (int part = 0; part < count; ++part) {
        const int day = ownDays < count ? part % dayCount : (ownDays - 1) * part / std::max(count - 1, 1);
        add(localLeg(days[day], parts[part]));
    }
}

void GapPlanner::drivePrivately(QDate lastLegDay) {
    if (private_ <= 0)
        return;
    const int count = std::min(CeilDiv(private_, PrivateTripKm), static_cast<int>(days_.size()));
    const std::vector<int> parts = SplitKm(private_, count, 0, DaySerial(gap_.lastDay()) + gap_.Index * 31);
    const std::vector<QDate> days = privateDays();
    for (size_t part = 0; part < parts.size(); ++part) {
        const QDate day = days[part % days.size()];
        add({.LegDate = day,
             .LegKm = parts[part],
             .FromPlace = itinerary_.place,
             .ToPlace = itinerary_.place,
             .Purpose = PrivatePurposeText,
             .Business = false,
             .Order = day == lastLegDay ? DayOrder::BeforeLast : DayOrder::Last});
    }
}

/// Unused days off, then unused workdays, then the used days; the latest first.
std::vector<QDate> GapPlanner::privateDays() const {
    std::vector<QDate> days(days_.rbegin(), days_.rend());
    const auto blocked = [this](QDate day) { return engine_.IsBlockedDate(day); };
    if (std::ranges::all_of(days, blocked))
        return days;
    std::erase_if(days, blocked);
    const auto used = std::ranges::stable_partition(days, [this](QDate day) { return !isUsed(day); });
    std::stable_partition(days.begin(), used.begin(), [this](QDate day) { return !engine_.isFreeWorkday(day); });
    return days;
}

TPendingLeg GapPlanner::localLeg(QDate day, int km) const {
    return {day, km, itinerary_.place, engine_.localDestination(), itinerary_.place, engine_.localPurpose()};
}

void GapPlanner::add(TPendingLeg leg) {
    plannedDays_.insert(leg.LegDate);
    legs_.push_back(std::move(leg));
}

/// From the business kilometres as long as they last.
void GapPlanner::consume(int km) {
    private_ -= std::max(km - business_, 0);
    business_ = std::max(business_ - km, 0);
}

bool GapPlanner::isUsed(QDate day) const {
    return plannedDays_.contains(day) || !itinerary_.occupied.on(day).empty();
}

} // namespace karvon
