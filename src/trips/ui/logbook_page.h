#pragma once

#include "trips/logbook.h"
#include "trips/logbook_view.h"
#include "trips/ui/logbook_columns.h"
#include "trips/ui/pre_check.h"
#include "ui/page.h"

namespace karvon {

class ViewBar;

/// The main window's logbook, as a list or a tree.
class TfraJizdy : public Page {
    Q_OBJECT

public:
    TfraJizdy(db::Connection& db, Selection& selection, QWidget* parent = nullptr);

    PageState state() const override;
    PageStatus status() const override;

    void createRecord() override;
    void editRecord() override;
    void bulkEditRecords() override { editRecord(); }
    void deleteRecords() override;
    void report(report::Format format) override;
    void chooseFilter() override;
    void clearFilter() override;
    void search(const QString& text) override;
    void alertClicked() override { toggleAnomaliesFilter(); }
    void applySettings() override;
    void saveLayout() override;

    /// The check starts as the settings say; switching it here does not change them.
    bool anomalyCheck() const { return anomalyCheck_; }
    void setAnomalyCheck(bool on);
    void toggleAnomaliesFilter();

    /// Switches the check on and narrows the view to what it finds, if anything.
    void showOnlyAnomalies();

    void setPreCheck(LogbookPreCheck check) { preCheck_ = std::move(check); }

signals:
    void anomalyCheckChanged(bool on);

private:
    using Grid = RecordGrid<TJizda>;

    void load() override;
    void clear() override;
    void selectionChanged() override;
    bool eventFilter(QObject* grid, QEvent* event) override;

    Grid* makeGrid(const QString& name, LogbookShape shape, const QString& layoutSection);
    Grid& shownGrid() const;
    void fillGrid(std::vector<TJizda> trips);
    /// Hands the grid only what the change of these trips altered of what it shows; false when a reset is due.
    bool refreshGrid(const std::vector<int>& changedIds);
    /// The same as `refreshGrid` for an update that read these trips, given as they were, and judged no other trip
    /// anew than those it names: only their rows are looked at, unless the view needs every trip.
    bool patchGrid(const LogbookUpdate& update, const std::vector<int>& readIds, const std::vector<TJizda>& before);
    /// A narrowed view shows every heading open. False when it is not narrowed.
    bool expandAsLoaded();
    void viewChosen();
    void fillMenu(QMenu& menu);

    int focusedTripId() const;
    void copyTrip();
    void pasteTrip();
    void returnTrip();
    /// Selects the saved trip; the changed ones are that trip unless given.
    void showSaved(std::optional<int> id, std::vector<int> changedIds = {});
    void takeUp(const DataChange& change);

    ViewBar* viewBar_;
    Grid* list_;
    Grid* tree_;
    LogbookPreCheck preCheck_;

    bool anomalyCheck_;
    int vehicleId_;
    int clipboardTripId_ = 0;
    LogbookQuery query_;

    /// Kept until the data or the vehicle changes, so that a search or another period reads nothing.
    std::optional<KeptLogbook> logbook_;
    std::optional<TJizdySouhrn> summary_;
    /// What the kept logbook has yet to take up.
    LogbookChange pending_;
    /// The view and grouping that the shown grid was filled for.
    std::optional<std::pair<bool, int>> filledView_;
    /// The query that the shown grid was filled for.
    LogbookQuery filledQuery_;
};

} // namespace karvon
