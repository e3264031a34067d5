/*
 * Offers the trend charts by number: an enumerator is also the index of its name, so the two
 * orders must change together.
 */
#pragma once

#include "statistics/chart.h"
#include "statistics/result.h"

namespace karvon::stats {

enum class Trend { Consumption, FuelPrice, MonthlyCosts, ExpenseStructure, MonthlyDistance, MonthlyBalance };

/// In the order of the enumeration.
QStringList TrendNames();

struct ChartOptions {
    bool values = true;
    bool legend = true;
    bool structureAsBars = false;
};

Chart TrendChart(const TStatVysledek& result, Trend trend, ChartOptions options);

} // namespace karvon::stats
