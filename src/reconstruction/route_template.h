#pragma once

#include "reconstruction/trip_preview.h"

#include <bitset>
#include <span>
#include <vector>

namespace karvon {

/// A pattern that proposed trips are made from.
struct TReconRouteTemplate {
    bool Active = true;
    QString FromPlace;
    QString ToPlace;
    QString Via;
    QString Purpose;
    int Km = 0; ///< One way; 0 while it is not known.
    bool RoundTrip = false;
    std::bitset<7> AllowedDays = 0b0011111; ///< Monday is bit 0.
    int Weight = 0;                         ///< The number of such trips in the logbook.

    bool isUsable() const { return Active && Km > 0; }
    bool isIncomplete() const { return Active && (Km < 1 || IsBlank(ToPlace)); }
    bool awaitsDistance() const { return Active && Km < 1 && !IsBlank(ToPlace); }
    qint64 drivenKm() const { return qint64(Km) * (RoundTrip ? 2 : 1); }
    bool allows(QDate day) const { return AllowedDays[day.dayOfWeek() - Qt::Monday]; }
};

using RouteTemplates = std::vector<TReconRouteTemplate>;

/// The patterns of the business trips, the most frequent first. A pattern and its reverse make one round trip.
RouteTemplates TemplatesFromHistory(std::span<const TReconTripPreview> trips);

} // namespace karvon
