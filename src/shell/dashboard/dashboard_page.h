#pragma once

#include "shell/dashboard/timeline.h"
#include "ui/grid/record_grid.h"
#include "ui/page.h"

class QComboBox;
class QLabel;

namespace karvon {

class AlertStrip;
class ViewBar;

/// The first page: what is due, and the timeline of the vehicle's events.
class TfraDashboard : public Page {
    Q_OBJECT

public:
    TfraDashboard(db::Connection& db, Selection& selection);

    PageState state() const override { return {}; }
    void applySettings() override;

signals:
    void resolveRequested();
    void notesRequested();
    void recordRequested(EventKind kind, int recordId);

private:
    void load() override;
    void clear() override;
    void takeUp(const DataChange& change);
    QDate since() const;
    void loadTimeline();
    void showEvents(std::vector<TDashboardZaznam> events);

    AlertStrip* alerts_;
    ViewBar* view_;
    QLabel* periodLabel_;
    QComboBox* period_;
    RecordGrid<TDashboardZaznam>* timeline_;

    /// The vehicle whose alerts and timeline are shown; 0 when they are to be read anew.
    int shownVehicle_ = 0;
    QDate shownDay_; ///< What is due and the timeline's first day are reckoned from it.
    bool alertsDue_ = false;
    TimelineChange pending_;
};

} // namespace karvon
