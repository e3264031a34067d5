#pragma once

#include "report/format.h"
#include "ui/selection.h"

#include <QWidget>

namespace karvon {

namespace db {
class Connection;
}

/// Which of the main window's shared commands a page offers just now.
struct PageState {
    bool canCreate = false;
    bool canEdit = false;
    bool canBulkEdit = false;
    bool canDelete = false;
    bool canReport = false;
    bool canFilter = false;
    bool canSearch = false;
    bool usesPeriod = false;
    bool filtered = false; ///< The filter command then clears the filter.
    QString searchText;    ///< The search in force.
};

/// What a page puts in the status strip.
struct PageStatus {
    QString summary;
    QString count;
    QString alert; ///< A clickable warning before the summary.
};

/// Stands between the blocks of a status summary.
inline constexpr char StatusSeparator[] = "   |   ";

/// The main window's own actions, for a page's pop-up menu.
struct RecordActions {
    QAction* create = nullptr;
    QAction* edit = nullptr;
    QAction* remove = nullptr;
};

/// One page of the main window. It follows the selection by itself: however many changes come together, it loads
/// once, and a hidden page loads when it is shown.
class Page : public QWidget {
    Q_OBJECT

public:
    Page(db::Connection& db, Selection& selection, QWidget* parent = nullptr);

    virtual PageState state() const = 0;
    virtual PageStatus status() const { return {}; }

    // The shared commands. Each is called only while `state` offers it, and reports its own failures.
    virtual void createRecord() {}
    virtual void editRecord() {}
    virtual void bulkEditRecords() {}
    virtual void deleteRecords() {}
    virtual void report(report::Format) {}
    virtual void chooseFilter() {}
    virtual void clearFilter() {}
    /// An empty text ends the search.
    virtual void search(const QString&) {}
    virtual void alertClicked() {}

    /// Takes up the present language and settings, keeping the column layout. A reload follows.
    virtual void applySettings() = 0;

    /// Writes the column layout to the settings.
    virtual void saveLayout() {}

    void setRecordActions(const RecordActions& actions) { recordActions_ = actions; }

    /// Loads now if anything changed since the last load.
    void ensureLoaded();

signals:
    /// `state` or `status` may have changed.
    void viewChanged();

protected:
    db::Connection& db() const { return db_; }
    Selection& selection() const { return selection_; }
    const RecordActions& recordActions() const { return recordActions_; }

    /// Reads and shows the rows of the selected vehicle. When it throws, the failure is reported and `clear` is called.
    virtual void load() = 0;

    /// Shows nothing; called in place of `load` while no vehicle is selected.
    virtual void clear() = 0;

    /// Called at once, also on a hidden page, so that a page can drop a filter that the new selection overrides.
    virtual void selectionChanged() {}

    /// Loads at once, after a change of the page's own filter or view.
    void reload();

    /// Tells everybody that this page changed records, and loads at once.
    void recordsChanged(const DataChange& change = {});

    /// For a grid whose chosen rows decide what the commands act on: `viewChanged` at once, or at the end of a load
    /// under way.
    void chosenRowsChanged();

    void showEvent(QShowEvent* event) override;

private:
    void invalidate();

    db::Connection& db_;
    Selection& selection_;
    RecordActions recordActions_;
    bool stale_ = true;
    bool loading_ = false;
};

} // namespace karvon
