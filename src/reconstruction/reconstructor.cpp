/*
 * Holds the state that planning, generation and editing share, and answers their questions about
 * days, distances and default texts. A change to an anchor or an odometer first updates the
 * configuration and then recalculates the gaps. Free days come from the country's calendar less
 * the blocked periods, while distances are sought in the known routes before the map is asked.
 */
#include "reconstruction/reconstructor.h"

#include "reconstruction/home_base.h"
#include "reconstruction/texts.h"
#include "reconstruction/work_calendar.h"

namespace karvon {

TReconBlockedPeriod MakeBlockedPeriod(QDate one, QDate other, const QString& note) {
    return {{std::min(one, other), std::max(one, other)}, note.trimmed()};
}

void TLogbookReconstructor::start(AnchorChain built) {
    chain = std::move(built);
    // Read from chain, since built has already been moved from. The old proposals go too, as their
    // gap indexes belong to the former chain.
    routes = chain.historyRoutes;
    proposals.clear();
    distances.pruneRouteCache();
}

void TLogbookReconstructor::setAnchor(int index, TReconAnchor anchor) {
    // The period's readings are kept in the configuration as well, so both copies must change
    // before the gaps are recalculated. For either end the reading is the anchor's odoStart.
    if (anchor.kind == AnchorKind::Start)
        chain.config.startOdometer = anchor.odoStart;
    if (anchor.kind == AnchorKind::End)
        chain.config.endOdometer = anchor.odoStart;
    // A locked anchor cannot be left unchecked.
    anchor.checked = anchor.checked || anchor.locked();
    chain.anchors.at(index) = std::move(anchor);
    RecalculateGaps(chain);
}

void TLogbookReconstructor::setOdometers(int start, int end) {
    chain.config.startOdometer = start;
    chain.config.endOdometer = end;
    RecalculateGaps(chain);
}

bool TLogbookReconstructor::isBlockedDate(QDate day) const {
    return std::ranges::any_of(blocked, [&](const TReconBlockedPeriod& period) { return period.days.contains(day); });
}

bool TLogbookReconstructor::isFreeWorkday(QDate day) const {
    return IsWorkday(day, chain.config.country) && !isBlockedDate(day);
}

std::vector<QDate> TLogbookReconstructor::freeWorkdays(const TReconGapSegment& gap) const {
    std::vector<QDate> days;
    // Both end days are included and the result ascends. Callers rely on this order when they take
    // the last day or the earlier of two equally near ones.
    for (QDate day = gap.firstDay(); day <= gap.lastDay(); day = day.addDays(1)) {
        if (isFreeWorkday(day))
            days.push_back(day);
    }
    return days;
}

int TLogbookReconstructor::routeKm(const QString& from, const QString& to) {
    if (IsBlank(from) || IsBlank(to) || SameText(from, to))
        return 0;
    // Direction does not matter: a template from B to A with 40 km also answers for A to B. The
    // via place is not compared.
    const auto joins = [&](const auto& way) {
        return (SameText(way.fromPlace, from) && SameText(way.toPlace, to)) ||
               (SameText(way.fromPlace, to) && SameText(way.toPlace, from));
    };
    // The first match with a known length wins, so the order of the templates decides between
    // several. Entries without a length are passed over and do not hide a later one.
    for (const TReconRouteTemplate& route : routes) {
        if (route.km > 0 && joins(route))
            return route.km;
    }
    for (const TReconTripPreview& trip : chain.existingTrips) {
        if (trip.km() > 0 && joins(trip))
            return trip.km();
    }
    // This may wait for the routing service, and it changes the remembered answers, which is why
    // the method is not const.
    return distances.wholeKm(from, {}, to);
}

QString TLogbookReconstructor::homeBase() const {
    return IsBlank(chain.config.homeBase) ? DefaultHomeBase() : chain.config.homeBase.trimmed();
}

QString TLogbookReconstructor::localDestination() const {
    return lng::Dialogs("dlgReconDefaultLocalDest").format(homeBase()).trimmed();
}

QString TLogbookReconstructor::localPurpose() const {
    return IsBlank(defaultPurpose) ? DefaultLocalPurposeText.text() : defaultPurpose.trimmed();
}

} // namespace karvon
