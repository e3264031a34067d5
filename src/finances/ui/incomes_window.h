#pragma once

#include "finances/ui/finance_window.h"
#include "report/format.h"

class QTabWidget;

namespace karvon {

/// The incomes of the selected vehicle, as a list and as a tree of categories.
class TfmPrijmy : public FinanceWindow {
public:
    TfmPrijmy(QWidget* parent, db::Connection& db, Selection& selection);

private:
    FinancePane& pane() const override;
    void saveLayout() const override;

    QLayout* buildCommands();
    QMenu* buildExportMenu();
    void fillMenu(QMenu& menu);
    void showPane();
    /// Edit and Delete want an income, not a heading.
    void updateButtons();
    void btKategorieClick();
    void btImportClick();
    void report(report::Format format);

    QTabWidget* tabs_;
    FinancePane* list_;
    FinancePane* tree_;
    QPushButton* filter_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
};

} // namespace karvon
