#pragma once

#include "trips/trip.h"

class QWidget;

// The two small windows of a trip's allowance. Each gives nothing when cancelled.
namespace karvon {

/// The free meals by kind, packed, as the Slovak rules need them.
std::optional<int> EditFreeMeals(QWidget* parent, int packed, int mostOfOneKind);
std::optional<Incidentals> EditIncidentals(QWidget* parent, const Incidentals& items);

} // namespace karvon
