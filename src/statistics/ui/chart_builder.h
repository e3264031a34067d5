/*
 * Turns chart data and its neutral colours into a QChart that the caller owns.
 */
#pragma once

#include "statistics/chart.h"
#include "statistics/ui/chart_theme.h"

#include <memory>

class QChart;

namespace karvon::stats {

std::unique_ptr<QChart> BuildChart(const Chart& chart, const ChartTheme& theme);

} // namespace karvon::stats
