#pragma once

#include "statistics/comparison.h"
#include "statistics/engine.h"
#include "statistics/trend_charts.h"
#include "ui/dialog.h"

class QLabel;
class QTabWidget;

namespace karvon {
namespace stats {

class ComparisonPage;
class FilterBar;
class OverviewPage;
class TrendsPage;
struct OverviewReport;

enum class Tab { Overview, Charts, Comparison };

struct Opening {
    int vehicleId = 0; ///< 0 when none is selected.
    Tab tab = Tab::Overview;
    ComparisonMode comparison = ComparisonMode::Vehicles;
};

} // namespace stats

/// The statistics of a vehicle or the fleet: overview, charts and comparisons, all from one result.
class TfmStatistiky : public Dialog {
public:
    /// The user's changes of the chart options go to `chartOptions`, so that they last to the next opening.
    TfmStatistiky(QWidget* parent, db::Connection& database, const stats::Opening& opening,
                  stats::ChartOptions& chartOptions);

private:
    QPushButton* makeCommand(const QString& name, const QString& caption, const QIcon& icon,
                             void (TfmStatistiky::*command)());
    void addPages(const stats::Opening& opening, stats::ChartOptions& chartOptions);
    bool isComparing() const;
    void recompute();

    void exportCsv();
    void exportPdf();
    void print();
    /// Asks whether the chart belongs in it; nothing when cancelled.
    std::optional<stats::OverviewReport> askForReport(const QString& question, const QString& title);

    TStatistikyEngine engine_;
    int vehicleId_;
    TStatVysledek result_;
    stats::FilterBar* filters_;
    QTabWidget* tabs_;
    stats::OverviewPage* overview_;
    stats::TrendsPage* trends_;
    stats::ComparisonPage* comparison_;
    QLabel* status_;
};

} // namespace karvon
