#pragma once

#include "refuelling/refuelling_list.h"
#include "ui/grid/record_grid.h"
#include "ui/page.h"

namespace karvon {

/// The main window's list of refuellings.
class TfraTankovani : public Page {
public:
    TfraTankovani(db::Connection& db, Selection& selection, QWidget* parent = nullptr);
    ~TfraTankovani() override;

    PageState state() const override;
    PageStatus status() const override;

    void createRecord() override;
    void editRecord() override;
    void bulkEditRecords() override;
    void deleteRecords() override;
    void report(report::Format format) override;
    void chooseFilter() override;
    void clearFilter() override;
    void applySettings() override;
    void saveLayout() override;

    // A check marks its rows until the selection changes, the filter is cleared or the page is left.
    void checkVolumes();
    void checkConsumption();
    RefuelListMode mode() const { return mode_; }

    /// Commands that create other kinds of records, for the pop-up menu.
    void setOtherActions(const QList<QAction*>& actions) { otherActions_ = actions; }

private:
    void load() override;
    void clear() override;
    void selectionChanged() override;
    void showEvent(QShowEvent* event) override;

    void takeUp(const DataChange& change);
    void showSaved(std::vector<int> ids);
    void setMode(RefuelListMode mode);
    bool isChecking() const;
    void storeSort();
    void fillMenu(QMenu& menu);

    RecordGrid<TTankovani>* grid_;
    QList<QAction*> otherActions_;
    RefuelListMode mode_ = RefuelListMode::Plain;
    TTankovaniFiltrParams filter_;
    std::optional<RefuellingList> list_;
    std::optional<RefuellingSource> source_; ///< Kept while only this vehicle's refuellings change.
    std::vector<int> pendingIds_;            ///< Changed since the source was read.
};

} // namespace karvon
