#include "reconstruction/anchor_chain.h"

#include "foundation/common/clock.h"
#include "foundation/common/exchange_sort.h"
#include "reconstruction/anchor_checks.h"

#include <map>

namespace karvon {
namespace {

void UpdateBoundaryAnchors(AnchorChain& chain) {
    const TReconConfig& config = chain.Config;
    for (TReconAnchor& anchor : chain.Anchors) {
        if (anchor.Kind == AnchorKind::Start)
            anchor.setReading(chain.PeriodCovered ? WallTime(config.DateFrom) : chain.StartAnchorDate,
                              config.StartOdometer);
        else if (anchor.Kind == AnchorKind::End)
            anchor.setReading(WallTime(config.DateTo), config.EndOdometer);
    }
}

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
    if (anchor.Kind == AnchorKind::Start)
        return {.day = std::numeric_limits<qint64>::min()};
    if (anchor.Kind == AnchorKind::End)
        return {.day = std::numeric_limits<qint64>::max()};

    SameDayOrder side = SameDayOrder::Exchange;
    const auto exchange = exchanges.find(anchor.day());
    if (exchange != exchanges.end() && anchor.Kind != AnchorKind::OdometerExchange)
        side = IsNearerToOldReading(exchange->second, anchor.OdoStart) ? SameDayOrder::BeforeExchange
                                                                       : SameDayOrder::AfterExchange;
    return {anchor.day().toJulianDay(), side, anchor.OdoStart, anchor.OdoEnd,
            anchor.Date.time().msecsSinceStartOfDay()};
}

void SortAnchors(std::vector<TReconAnchor>& anchors) {
    ExchangesByDay exchanges;
    for (const TReconAnchor& anchor : anchors) {
        if (anchor.Kind == AnchorKind::OdometerExchange)
            exchanges.try_emplace(anchor.day(), anchor.day(), anchor.OdoStart, anchor.OdoEnd);
    }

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

bool ReachesInto(const TReconGapSegment& gap, const TReconTripPreview& trip) {
    if (gap.OdoTo > trip.OdoStart || trip.day() < gap.lastDay())
        return true;
    return trip.day() == gap.lastDay() && HasTimeOfDay(trip.Departure) &&
           (!HasTimeOfDay(gap.DateTo) || gap.DateTo > trip.Departure);
}

std::vector<TReconGapSegment> FindGaps(const AnchorChain& chain, const std::vector<int>& links) {
    std::vector<TReconGapSegment> gaps;
    for (size_t link = 1; link < links.size(); ++link) {
        const TReconAnchor& from = chain.Anchors[links[link - 1]];
        const TReconAnchor& to = chain.Anchors[links[link]];
        TReconGapSegment gap{static_cast<int>(gaps.size()),
                             links[link - 1],
                             links[link],
                             from.DateEnd,
                             to.Date,
                             from.OdoEnd,
                             to.OdoStart};
        if (const auto& lastTrip = chain.EndTrip) {
            if (gap.OdoFrom >= lastTrip->OdoStart || lastTrip->day() < gap.firstDay())
                break;
            if (ReachesInto(gap, *lastTrip)) {
                gap.OdoTo = lastTrip->OdoStart;
                gap.DateTo = lastTrip->Departure;
            }
        }
        if (gap.OdoTo > gap.OdoFrom && gap.lastDay() >= gap.firstDay())
            gaps.push_back(std::move(gap));
    }
    return gaps;
}

} // namespace

qint64 AnchorChain::kmToFill() const {
    qint64 km = 0;
    for (const TReconGapSegment& gap : Gaps)
        km += gap.KmToFill();
    return km;
}

void RecalculateGaps(AnchorChain& chain) {
    UpdateBoundaryAnchors(chain);
    SortAnchors(chain.Anchors);
    const std::vector<int> links = ChainLinks(chain);
    ValidateAnchors(chain, links);
    chain.Gaps = chain.PeriodCovered ? std::vector<TReconGapSegment>() : FindGaps(chain, links);
    CheckConsumption(chain);
}

} // namespace karvon
