#pragma once

#include "statistics/result.h"
#include "statistics/ui/chart_view.h"

class QPushButton;

namespace karvon::stats {

/// A page around a chart that can be copied and saved. It reads the window's result, which must outlive it.
class ChartPage : public QWidget {
    Q_OBJECT

public:
    const ChartView& chartView() const { return *view_; }

signals:
    void chartCopied();

protected:
    struct Names {
        const char* chart;
        const char* copyButton;
        const char* saveButton;
        const char* inFileName;
    };

    ChartPage(const TStatVysledek& result, const Names& names);

    const TStatVysledek& result_;
    ChartView* view_;
    QPushButton* copy_;
    QPushButton* save_;

private:
    void copyChart();
    void saveChartPng(const QString& namePart);
};

} // namespace karvon::stats
