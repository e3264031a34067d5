#pragma once

#include "registers/vehicle_timeline.h"
#include "report/row_groups.h"

// How the dashboard shows the events of a vehicle's timeline.
namespace karvon {

QString EventKindName(EventKind kind);
QString DescribeEvent(const TDashboardZaznam& event);

/// In kilometres; 0 for anything but a trip.
int TripDistance(const TDashboardZaznam& event);

/// A heading for each kind that has events, numbered by its `EventKind`.
std::vector<RowGroup> GroupByKind(const std::vector<TDashboardZaznam>& events);

} // namespace karvon
