#pragma once

#include "statistics/chart.h"
#include "statistics/result.h"

// Vehicles or drivers side by side.
namespace karvon::stats {

enum class ComparisonMode { Vehicles, Drivers };

QString ComparisonTitle(ComparisonMode mode);

/// The figures that the chart can show.
QStringList ComparisonMetrics(ComparisonMode mode);

/// `metric` is a position in `ComparisonMetrics`.
Chart ComparisonChart(const TStatVysledek& result, ComparisonMode mode, int metric);

struct TextTable {
    QStringList headers;
    std::vector<QStringList> rows;
};

/// Every figure of every vehicle or driver, the name first.
TextTable ComparisonTable(const TStatVysledek& result, ComparisonMode mode);

} // namespace karvon::stats
