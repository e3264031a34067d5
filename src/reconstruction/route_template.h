#pragma once

#include "reconstruction/trip_preview.h"

#include <bitset>
#include <span>
#include <vector>

namespace karvon {

/// A pattern that proposed trips are made from.
struct TReconRouteTemplate {
    bool active = true;
    QString fromPlace;
    QString toPlace;
    QString via;
    QString purpose;
    int km = 0; ///< One way; 0 while it is not known.
    bool roundTrip = false;
    std::bitset<7> allowedDays = 0b0011111; ///< Monday is bit 0.
    int weight = 0;                         ///< The number of such trips in the logbook.

    bool isUsable() const { return active && km > 0; }
    bool isIncomplete() const { return active && (km < 1 || IsBlank(toPlace)); }
    bool awaitsDistance() const { return active && km < 1 && !IsBlank(toPlace); }
    qint64 drivenKm() const { return qint64(km) * (roundTrip ? 2 : 1); }
    bool allows(QDate day) const { return allowedDays[day.dayOfWeek() - Qt::Monday]; }
};

using RouteTemplates = std::vector<TReconRouteTemplate>;

/// The patterns of the business trips, the most frequent first. A pattern and its reverse make one round trip.
RouteTemplates TemplatesFromHistory(std::span<const TReconTripPreview> trips);

} // namespace karvon
