#pragma once

#include "finances/ui/columns.h"
#include "finances/ui/commands.h"
#include "ui/page.h"

class QStackedWidget;

namespace karvon {

class ViewBar;

/// The main window's list and trees of expenses.
class TfraVydaje : public Page {
public:
    TfraVydaje(db::Connection& db, Selection& selection, QWidget* parent = nullptr);

    PageState state() const override;
    PageStatus status() const override;

    void createRecord() override;
    void editRecord() override { editExpense(FocusedId(shownGrid())); }
    void deleteRecords() override;
    void report(report::Format format) override;
    void chooseFilter() override;
    void clearFilter() override;
    void search(const QString& text) override;
    void applySettings() override;
    void saveLayout() override;

    void editExpense(int id);

private:
    void load() override;
    void clear() override;
    void selectionChanged() override;

    /// Notes which records to read again, or that all are due.
    void takeUp(const DataChange& change);

    FinanceQuery query() const;
    FinanceGrid& shownGrid() const;
    void showRows();
    void fillTree();
    void fillMenu(QMenu& menu);

    const FinanceCommands commands_;
    ViewBar* bar_;
    QStackedWidget* grids_;
    FinanceGrid* listGrid_;
    FinanceGrid* treeGrid_;
    TVydajeFiltrParams filter_;
    QString searchText_;
    /// What the list was made from, while it can be brought up to date.
    std::optional<FinanceRecords> records_;
    std::vector<int> pendingIds_;
    FinanceList list_;
};

} // namespace karvon
