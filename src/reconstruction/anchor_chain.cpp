/*
 * Turns the anchors of a chain into one ordered line of odometer readings and derives from it the
 * gaps that still need kilometres. RecalculateGaps keeps a fixed order: the boundary anchors take
 * their values from the configuration, the anchors are sorted, links are chosen and checked, gaps
 * are cut out between them, and consumption is judged last because it writes into the gaps. Links
 * and gaps refer to anchors by index, so both go stale once the anchors are sorted again.
 */
#include "reconstruction/anchor_chain.h"

#include "foundation/common/clock.h"
#include "foundation/common/exchange_sort.h"
#include "reconstruction/anchor_checks.h"

#include <map>

namespace karvon {
namespace {

void UpdateBoundaryAnchors(AnchorChain& chain) {
    const TReconConfig& config = chain.config;
    for (TReconAnchor& anchor : chain.anchors) {
        if (anchor.kind == AnchorKind::Start)
            anchor.setReading(chain.periodCovered ? WallTime(config.dateFrom) : chain.startAnchorDate,
                              config.startOdometer);
        else if (anchor.kind == AnchorKind::End)
            anchor.setReading(WallTime(config.dateTo), config.endOdometer);
    }
}

// Compared field by field in the order of declaration, so moving a field changes the sorting. The
// reading outranks the time of day: on a day without an exchange, a stop at 10 200 and 9:00 comes
// before one at 10 250 and 8:00.
struct SortKey {
    qint64 day;
    SameDayOrder side;
    int odoStart;
    int odoEnd;
    int timeOfDay;

    auto operator<=>(const SortKey&) const = default;
};

using ExchangesByDay = std::map<QDate, TVymenaTachoVstup>;

SortKey KeyOf(const TReconAnchor& anchor, const ExchangesByDay& exchanges) {
    if (anchor.kind == AnchorKind::Start)
        return {.day = std::numeric_limits<qint64>::min()};
    if (anchor.kind == AnchorKind::End)
        return {.day = std::numeric_limits<qint64>::max()};

    SameDayOrder side = SameDayOrder::Exchange;
    const auto exchange = exchanges.find(anchor.day());
    // With an exchange from 150 000 to 0, a refuelling at 149 950 is 50 km from the old reading
    // and goes before the exchange, while one at 30 goes after it. Sorting by the reading alone
    // would swap them.
    if (exchange != exchanges.end() && anchor.kind != AnchorKind::OdometerExchange)
        side = IsNearerToOldReading(exchange->second, anchor.odoStart) ? SameDayOrder::BeforeExchange
                                                                       : SameDayOrder::AfterExchange;
    return {anchor.day().toJulianDay(), side, anchor.odoStart, anchor.odoEnd,
            anchor.date.time().msecsSinceStartOfDay()};
}

void SortAnchors(std::vector<TReconAnchor>& anchors) {
    ExchangesByDay exchanges;
    for (const TReconAnchor& anchor : anchors) {
        if (anchor.kind == AnchorKind::OdometerExchange)
            exchanges.try_emplace(anchor.day(), anchor.day(), anchor.odoStart, anchor.odoEnd);
    }

    // The keys are complete before the first anchor is moved out, and the pointers hold because
    // the source vector keeps its size until it is replaced.
    std::vector<std::pair<SortKey, TReconAnchor*>> order;
    order.reserve(anchors.size());
    for (TReconAnchor& anchor : anchors)
        order.emplace_back(KeyOf(anchor, exchanges), &anchor);
    ExchangeSort(order, [](const auto& left, const auto& right) { return left.first < right.first; });

    std::vector<TReconAnchor> sorted;
    sorted.reserve(anchors.size());
    for (const auto& [key, anchor] : order)
        sorted.push_back(std::move(*anchor));
    anchors = std::move(sorted);
}

// Times count only when the trip departs on the gap's last day and has a time; a gap end without a
// time then counts as reaching in.
bool ReachesInto(const TReconGapSegment& gap, const TReconTripPreview& trip) {
    if (gap.odoTo > trip.odoStart || trip.day() < gap.lastDay())
        return true;
    return trip.day() == gap.lastDay() && HasTimeOfDay(trip.departure) &&
           (!HasTimeOfDay(gap.dateTo) || gap.dateTo > trip.departure);
}

std::vector<TReconGapSegment> FindGaps(const AnchorChain& chain, const std::vector<int>& links) {
    std::vector<TReconGapSegment> gaps;
    for (size_t link = 1; link < links.size(); ++link) {
        const TReconAnchor& from = chain.anchors[links[link - 1]];
        const TReconAnchor& to = chain.anchors[links[link]];
        TReconGapSegment gap{static_cast<int>(gaps.size()),
                             links[link - 1],
                             links[link],
                             from.dateEnd,
                             to.date,
                             from.odoEnd,
                             to.odoStart};
        // Once a link starts at or beyond the trip that leaves the period, the search ends. A gap
        // that runs into that trip is cut at its departure: 1000 to 1500 with a trip starting at
        // 1300 becomes 1000 to 1300.
        if (const auto& lastTrip = chain.endTrip) {
            if (gap.odoFrom >= lastTrip->odoStart || lastTrip->day() < gap.firstDay())
                break;
            if (ReachesInto(gap, *lastTrip)) {
                gap.odoTo = lastTrip->odoStart;
                gap.dateTo = lastTrip->departure;
            }
        }
        // Links without kilometres or with reversed days yield no gap. The index was taken from
        // the size of the list, so it stays equal to the position.
        if (gap.odoTo > gap.odoFrom && gap.lastDay() >= gap.firstDay())
            gaps.push_back(std::move(gap));
    }
    return gaps;
}

} // namespace

qint64 AnchorChain::kmToFill() const {
    qint64 km = 0;
    for (const TReconGapSegment& gap : gaps)
        km += gap.kmToFill();
    return km;
}

void RecalculateGaps(AnchorChain& chain) {
    UpdateBoundaryAnchors(chain);
    SortAnchors(chain.anchors);
    const std::vector<int> links = ChainLinks(chain);
    ValidateAnchors(chain, links);
    chain.gaps = chain.periodCovered ? std::vector<TReconGapSegment>() : FindGaps(chain, links);
    CheckConsumption(chain);
}

} // namespace karvon
