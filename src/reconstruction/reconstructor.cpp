#include "reconstruction/reconstructor.h"

#include "reconstruction/home_base.h"
#include "reconstruction/texts.h"
#include "reconstruction/work_calendar.h"

namespace karvon {

TReconBlockedPeriod MakeBlockedPeriod(QDate one, QDate other, const QString& note) {
    return {{std::min(one, other), std::max(one, other)}, note.trimmed()};
}

void TLogbookReconstructor::start(AnchorChain chain) {
    Chain = std::move(chain);
    Routes = Chain.HistoryRoutes;
    Proposals.clear();
    Distances.PruneRouteCache();
}

void TLogbookReconstructor::SetAnchor(int index, TReconAnchor anchor) {
    if (anchor.Kind == AnchorKind::Start)
        Chain.Config.StartOdometer = anchor.OdoStart;
    if (anchor.Kind == AnchorKind::End)
        Chain.Config.EndOdometer = anchor.OdoStart;
    anchor.Checked = anchor.Checked || anchor.Locked();
    Chain.Anchors.at(index) = std::move(anchor);
    RecalculateGaps(Chain);
}

void TLogbookReconstructor::setOdometers(int start, int end) {
    Chain.Config.StartOdometer = start;
    Chain.Config.EndOdometer = end;
    RecalculateGaps(Chain);
}

bool TLogbookReconstructor::IsBlockedDate(QDate day) const {
    return std::ranges::any_of(Blocked, [&](const TReconBlockedPeriod& period) { return period.Days.contains(day); });
}

bool TLogbookReconstructor::isFreeWorkday(QDate day) const {
    return IsWorkday(day, Chain.Config.Country) && !IsBlockedDate(day);
}

std::vector<QDate> TLogbookReconstructor::freeWorkdays(const TReconGapSegment& gap) const {
    std::vector<QDate> days;
    for (QDate day = gap.firstDay(); day <= gap.lastDay(); day = day.addDays(1)) {
        if (isFreeWorkday(day))
            days.push_back(day);
    }
    return days;
}

int TLogbookReconstructor::RouteKm(const QString& from, const QString& to) {
    if (IsBlank(from) || IsBlank(to) || SameText(from, to))
        return 0;
    const auto joins = [&](const auto& way) {
        return (SameText(way.FromPlace, from) && SameText(way.ToPlace, to)) ||
               (SameText(way.FromPlace, to) && SameText(way.ToPlace, from));
    };
    for (const TReconRouteTemplate& route : Routes) {
        if (route.Km > 0 && joins(route))
            return route.Km;
    }
    for (const TReconTripPreview& trip : Chain.ExistingTrips) {
        if (trip.km() > 0 && joins(trip))
            return trip.km();
    }
    return Distances.wholeKm(from, {}, to);
}

QString TLogbookReconstructor::homeBase() const {
    return IsBlank(Chain.Config.HomeBase) ? DefaultHomeBase() : Chain.Config.HomeBase.trimmed();
}

QString TLogbookReconstructor::localDestination() const {
    return lng::Dialogs("dlgReconDefaultLocalDest").format(homeBase()).trimmed();
}

QString TLogbookReconstructor::localPurpose() const {
    return IsBlank(DefaultPurpose) ? DefaultLocalPurposeText.text() : DefaultPurpose.trimmed();
}

} // namespace karvon
