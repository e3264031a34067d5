#pragma once

#include "statistics/ui/kpi_card_view.h"
#include "ui/grid/record_grid.h"

namespace karvon::stats {

/// The five key figures above the table of all metrics.
class OverviewPage : public QWidget {
public:
    OverviewPage();

    void showResult(const TStatVysledek& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitMetricsColumns();

    std::vector<KpiCardView*> cards_;
    RecordGrid<MetricRow>* grid_;
};

} // namespace karvon::stats
