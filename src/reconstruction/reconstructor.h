#pragma once

#include "foundation/common/period.h"
#include "reconstruction/anchor_chain.h"
#include "reconstruction/route_distances.h"

namespace karvon {

/// Days on which the vehicle was not used, such as a holiday.
struct TReconBlockedPeriod {
    DateRange days;
    QString note;
};

using BlockedPeriods = std::vector<TReconBlockedPeriod>;

/// Takes the two days in either order.
TReconBlockedPeriod MakeBlockedPeriod(QDate one, QDate other, const QString& note);

/// The trips of a period, existing and proposed, in the order of driving. Those of one gap stand together.
using Proposal = std::vector<TReconTripPreview>;

/// The state of one reconstruction. The functions of route_planning.h, trip_generation.h and proposal_edits.h work on
/// it.
struct TLogbookReconstructor {
    explicit TLogbookReconstructor(RouteSources sources = {}) : distances(std::move(sources)) {}

    AnchorChain chain;
    RouteTemplates routes;
    BlockedPeriods blocked;
    QString defaultPurpose; ///< Of the business trips that no template gives one.
    RouteDistances distances;
    Proposal proposals;

    /// Starts anew from freshly loaded anchors; only the blocked periods and the known distances stay.
    void start(AnchorChain built);

    /// Replaces an anchor and recalculates. The first and the last one carry the period's odometers.
    void setAnchor(int index, TReconAnchor anchor);
    void setOdometers(int start, int end);

    bool isBlockedDate(QDate day) const;
    bool isFreeWorkday(QDate day) const;
    std::vector<QDate> freeWorkdays(const TReconGapSegment& gap) const;

    /// From a template, else from an existing trip, else from the map; 0 when unknown.
    int routeKm(const QString& from, const QString& to);

    // The texts of proposed trips.
    QString homeBase() const;
    QString localDestination() const;
    QString localPurpose() const;
};

} // namespace karvon
