#pragma once

#include "statistics/trend_charts.h"
#include "statistics/ui/chart_page.h"

class QCheckBox;
class QListWidget;

namespace karvon::stats {

/// One of the six charts, chosen from a list.
class TrendsPage : public ChartPage {
public:
    /// The page keeps `options` up to date.
    TrendsPage(const TStatVysledek& result, ChartOptions& options);

    void showSelectedChart();

private:
    QCheckBox* makeOption(const QString& name, const QString& caption, bool& option);

    ChartOptions& options_;
    QListWidget* list_;
    QCheckBox* asBars_;
};

} // namespace karvon::stats
