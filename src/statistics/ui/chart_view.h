#pragma once

#include "statistics/chart.h"

#include <QScrollArea>

class QChartView;

namespace karvon::stats {

/// Shows a chart in the colours of the theme. It is drawn only once it can be seen, and scrolls when its rows need more
/// height than there is.
class ChartView : public QScrollArea {
public:
    ChartView();

    const Chart& chart() const { return chart_; }
    void setChart(Chart chart);

    /// The whole chart on white, at its size on the screen; a greater `scale` gives more pixels for paper.
    QImage image(int scale = 1) const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    int neededHeight() const;

    QChartView* view_;
    Chart chart_;
    bool stale_ = false;
    bool wasShown_ = false;
};

} // namespace karvon::stats
