#pragma once

#include "statistics/comparison.h"
#include "statistics/ui/chart_page.h"
#include "ui/grid/record_grid.h"

class QBoxLayout;
class QComboBox;
class QRadioButton;

namespace karvon::stats {

/// Vehicles or drivers: one figure as bars, and all figures in a table.
class ComparisonPage : public ChartPage {
public:
    ComparisonPage(const TStatVysledek& result, ComparisonMode mode);

    void showComparison();
    TextTable table() const { return ComparisonTable(result_, mode_); }

    /// The choices and the chart's buttons, side by side on a wide screen, one below the other on a narrow one.
    QBoxLayout* stackable() const { return commands_; }

private:
    QRadioButton* makeModeButton(const QString& name, ComparisonMode mode);
    void fillComparisonMetrics();
    void showChart();

    ComparisonMode mode_;
    QComboBox* metric_;
    RecordGrid<QStringList>* grid_;
    QBoxLayout* commands_ = nullptr;
};

} // namespace karvon::stats
