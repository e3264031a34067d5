#pragma once

#include "maintenance/maintenance_list.h"
#include "maintenance/ui/template_commands.h"
#include "ui/grid/record_grid.h"
#include "ui/page.h"

namespace karvon {

class MaintenanceBar;

/// The main window's lists of intervals, inspections, repairs, first-aid kits and past services, one at a time.
class TfraUdrzba : public Page {
public:
    TfraUdrzba(db::Connection& db, Selection& selection, TemplateServices templates, QWidget* parent = nullptr);

    PageState state() const override;
    PageStatus status() const override;

    void createRecord() override { openEditor(0); }
    void editRecord() override;
    void deleteRecords() override;
    void report(report::Format format) override;
    void search(const QString& text) override;
    void applySettings() override;
    void saveLayout() override;

    MaintenanceMode mode() const { return mode_; }
    void setMode(MaintenanceMode mode);

    /// Switches to the first list that has something due; false when none has.
    bool switchToDueList();

private:
    void load() override;
    void clear() override;
    /// Notes whether the list, its badges or neither are to be read again.
    void takeUp(const DataChange& change);
    DataChange changeOf(int id) const { return DataChange::maintenance(selection().vehicle().id, {id}); }

    MaintenanceQuery query() const;
    bool isEditable() const { return mode_ != MaintenanceMode::History; }
    int focusedId() const { return grid_->current() ? grid_->current()->id : 0; }
    void showList(MaintenanceList list);
    void createColumns();
    void fillMenu(QMenu& menu);

    /// For id 0, on a new record.
    void openEditor(int id);
    std::optional<int> runEditor(int id);
    void markDone();
    void exportRepairDocuments();

    const TemplateCommands templates_;
    MaintenanceBar* bar_;
    RecordGrid<TUdrzbaZaznam>* grid_;
    MaintenanceMode mode_ = MaintenanceMode::Intervals;
    QString searchText_;
    MaintenanceList list_;

    /// The query and last known odometer of what is shown, while it is up to date but for `due_`.
    std::optional<MaintenanceQuery> shownQuery_;
    int shownOdometer_ = 0;
    QDate shownDay_; ///< Deadlines are judged against it.
    enum class Due { Nothing, OdometerCheck, List } due_ = Due::Nothing;
};

} // namespace karvon
