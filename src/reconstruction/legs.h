#pragma once

#include "reconstruction/anchor_chain.h"
#include "trips/trip.h"

// The pieces that both generating and dissolving build trips from.
namespace karvon {

/// A local trip is kept to this length while there are days enough.
inline constexpr int LocalTripKm = 40;
inline constexpr int LocalTripsPerDay = 2;

/// A rest of at most this is added to another trip.
inline constexpr int NegligibleKm = 10;

enum class DayOrder { WayHome, Business, BeforeLast, Last };

/// A trip that has its day but no times or readings yet.
struct TPendingLeg {
    QDate legDate;
    int legKm = 0;
    QString fromPlace;
    QString via;
    QString toPlace;
    QString purpose;
    bool business = true;
    bool fuelLeg = false;
    bool serviceLeg = false;
    bool nonWorkday = false;
    DayOrder order = DayOrder::Business;
};

/// The positions of the templates that trips can be made from.
std::vector<int> UsableRoutes(const RouteTemplates& routes);

/// Whether a template leads from the place back to it within the budget.
bool FitsFrom(const TReconRouteTemplate& route, const QString& place, int budget);

/// One use of a template that fits: there and back, or its one circuit. `use` numbers the uses, to vary the distance.
std::vector<TPendingLeg> LegsOfRoute(const RouteTemplates& routes, int index, const QString& place, QDate day, int use,
                                     int budget);

/// The first of the days, from `start` on and round again, that is allowed and unused; else the first allowed one.
std::optional<QDate> PickDay(std::span<const QDate> days, qint64 start, const std::function<bool(QDate)>& allowed,
                             const std::function<bool(QDate)>& used);

/// The leg as a row of the proposal, at midnight and from a reading of 0.
TReconTripPreview RowOfLeg(const TPendingLeg& leg, int gapIndex, const TReconConfig& config);

} // namespace karvon
