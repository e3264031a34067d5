/*
 * Splits the length of one long trip into shorter legs on the free workdays of its gap. A share is
 * first set aside for getting from the trip's start to its end. The templates then use up the rest
 * as far as they fit, and local trips take what is left. The leg to the end comes last, so that
 * the legs together still finish where the trip did. The proposal itself is only read here.
 */
#include "reconstruction/trip_dissolving.h"

#include "reconstruction/variation.h"
#include "reconstruction/work_calendar.h"

#include <set>

namespace karvon {
namespace {

// Serves for one dissolve(), which gives its legs away. It keeps a reference to the row, so
// engine.proposals must not change while it lives.
class Dissolver {
public:
    Dissolver(TLogbookReconstructor& engine, int row)
        : engine_(engine), row_(row), trip_(engine.proposals[row]),
          start_(IsBlank(trip_.fromPlace) ? engine.homeBase() : trip_.fromPlace.trimmed()),
          end_(IsBlank(trip_.toPlace) ? start_ : trip_.toPlace.trimmed()),
          days_(engine.freeWorkdays(engine.chain.gaps.at(trip_.gapIndex))) {
        std::ranges::copy_if(days_, std::inserter(usedDays_, usedDays_.end()),
                             [this](QDate day) { return hasOtherTrip(day); });
    }

    std::vector<TPendingLeg> dissolve() {
        const int closing = closingKm();
        // With 300 km and a known way of 80 km from start to end, 220 km are left to spread.
        budget_ = trip_.km() - closing;
        driveRoutes();
        // A small rest is added to the last leg instead of becoming a tiny trip of its own.
        // Without a leg to take it, it goes to the local trips.
        if (budget_ <= NegligibleKm && !legs_.empty())
            legs_.back().legKm += budget_;
        else
            driveLocally();
        if (closing > 0)
            legs_.push_back(closingLeg(closing));
        return std::move(legs_);
    }

private:
    bool hasOtherTrip(QDate day) const {
        return std::ranges::any_of(engine_.proposals, [&](const TReconTripPreview& other) {
            // The row itself is left out, since it is about to be replaced. Proposed trips of
            // other gaps do not count.
            return &other != &trip_ && (other.existing || other.gapIndex == trip_.gapIndex) && other.liesOn(day);
        });
    }

    /// What is kept for getting from the start to the end.
    int closingKm() const {
        if (SameText(start_, end_))
            return 0;
        // A known distance longer than the whole trip cannot be right for it and is passed over.
        if (const int known = engine_.routeKm(start_, end_); known > 0 && known <= trip_.km())
            return known;
        // Without a usable distance, a trip up to LocalTripKm goes wholly into the closing leg. A
        // longer one keeps a third, so 300 km keep 100.
        return trip_.km() <= LocalTripKm ? trip_.km() : trip_.km() / 3;
    }

    TPendingLeg closingLeg(int km) const {
        // Stays on the trip's own day if that is a workday, else takes the last free one; days_
        // must therefore not be empty.
        return {.legDate = IsWorkday(trip_.day(), engine_.chain.config.country) ? trip_.day() : days_.back(),
                .legKm = km,
                .fromPlace = start_,
                .via = trip_.via,
                .toPlace = end_,
                .purpose = IsBlank(trip_.purpose) ? engine_.localPurpose() : trip_.purpose,
                .fuelLeg = trip_.fuelLeg,
                .serviceLeg = trip_.serviceLeg};
    }

    // The templates take turns until a whole round has brought no trip.
    void driveRoutes() {
        const std::vector<int> routes = UsableRoutes(engine_.routes);
        int use = 0;
        // A success sets the refusals back to 0, as a template refused earlier gets another turn.
        // Without usable templates the loop does not start, so the modulo never divides by zero.
        for (size_t turn = 0, refusals = 0; refusals < routes.size(); ++turn) {
            if (drive(routes[turn % routes.size()], use)) {
                ++use;
                refusals = 0;
            } else {
                ++refusals;
            }
        }
    }

    bool drive(int index, int use) {
        const TReconRouteTemplate& route = engine_.routes[index];
        // Both refusals come before anything is changed, so a refused template leaves the days and
        // the budget as they were.
        if (!FitsFrom(route, start_, budget_))
            return false;
        const std::optional<QDate> chosen = PickDay(
            days_, use, [&](QDate day) { return route.allows(day); },
            [&](QDate day) { return usedDays_.contains(day); });
        if (!chosen)
            return false;
        usedDays_.insert(*chosen);
        for (TPendingLeg& leg : LegsOfRoute(engine_.routes, index, start_, *chosen, use, budget_)) {
            budget_ -= leg.legKm;
            legs_.push_back(std::move(leg));
        }
        return true;
    }

    void driveLocally() {
        std::vector<QDate> days = days_;
        // Days without a trip come first, and both groups keep their date order.
        std::ranges::stable_partition(days, [this](QDate day) { return !usedDays_.contains(day); });
        const int dayCount = static_cast<int>(days.size());
        const int wanted = CeilDiv(budget_, LocalTripKm);
        const int count = std::min(wanted, LocalTripsPerDay * dayCount);
        const std::vector<int> parts =
            SplitKm(budget_, count, count == wanted ? LocalTripKm : 0, DaySerial(trip_.day()) + row_ * 23);
        for (int part = 0; part < count; ++part)
            legs_.push_back({days[part < dayCount ? part : part * dayCount / count], parts[part], start_,
                             engine_.localDestination(), start_, engine_.localPurpose()});
    }

    TLogbookReconstructor& engine_;
    const int row_;
    const TReconTripPreview& trip_;
    const QString start_;
    const QString end_;
    const std::vector<QDate> days_;
    std::set<QDate> usedDays_;
    int budget_ = 0;
    std::vector<TPendingLeg> legs_;
};

} // namespace

// The engine is not const because looking up the closing distance can add to its remembered
// answers.
std::vector<TPendingLeg> LegsInPlaceOf(TLogbookReconstructor& engine, int row) {
    return Dissolver(engine, row).dissolve();
}

} // namespace karvon
