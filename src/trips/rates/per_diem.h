#pragma once

#include "trips/rates/rate_set.h"

#include <QDateTime>

#include <optional>

namespace karvon {

/// The band of a day on which the trip lasted so many hours; nothing when the day earns no per-diem.
std::optional<TPasmoStravneho> FindPerDiemBand(const TSazbyNahrad& rates, double hours, bool selfEmployed);

/// The meal allowance of a whole trip between two wall-clock times, less the packed free meals.
double TripPerDiem(const TSazbyNahrad& rates, const QDateTime& departure, const QDateTime& arrival, int freeMeals,
                   bool selfEmployed);

} // namespace karvon
