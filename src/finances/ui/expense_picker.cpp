/*
 * Runs a modal list of expenses from which a handful can be picked, and returns the picked rows.
 * Each load of the pane ends in `showBalance`, and each change of the selection passes through
 * `limitSelection`, which may select again and so trigger itself once more. The result is not
 * stored apart: it is read from the grid's selection after the window was accepted.
 */
#include "finances/ui/expense_picker.h"

#include "finances/ui/finance_window.h"
#include "foundation/common/settings/finances.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

class TfmVydaje : public FinanceWindow {
public:
    TfmVydaje(QWidget* parent, db::Connection& db, Selection& selection);

    std::vector<TVydaj> chosen() const { return list_->grid().selected(); }

private:
    FinancePane& pane() const override { return *list_; }
    void saveLayout() const override { list_->saveWidths(settings::ExpensePickerWidths); }
    // Writes nothing; it only tells whether at least one row is selected.
    bool save() override { return !chosen().empty(); }

    void buildButtons();
    void showBalance();
    void limitSelection(const QItemSelection& added);

    // Must stay declared before the two labels: members are initialised in this order, and both
    // labels are made by the pane.
    FinancePane* list_;
    QLabel* incomes_;
    QLabel* balance_;
};

TfmVydaje::TfmVydaje(QWidget* parent, db::Connection& db, Selection& selection)
    : FinanceWindow(parent, db, selection, FinanceKind::Expenses),
      list_(makePane(FinancePane::Shape::List, "lvVydaje", ExpensePickerColumns())),
      incomes_(list_->addFigure(lng::Dialogs("dlgExpIncomes"), "lblPrijmy")),
      balance_(list_->addFigure(lng::Dialogs("dlgExpBalance"), "lblZustatek")) {
    list_->layout()->setContentsMargins({});
    content()->addWidget(list_);
    buildButtons();

    FinanceGrid& grid = list_->grid();
    grid.setMultiSelect(true);
    // Evaluated per cell, so the style follows the filter without being set again.
    grid.setCellStyle([this](const TVydaj& row, const Column<TVydaj>& column) {
        return list_->isFiltered() ? CellStyle() : ExpensePickerStyle(row, column);
    });
    list_->restoreWidths(settings::ExpensePickerWidths);
    connect(grid.selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfmVydaje::limitSelection);
    // Connected before the first `reload` below, or the figures would stay empty until the next
    // load.
    connect(list_, &FinancePane::loaded, this, &TfmVydaje::showBalance);
    list_->reload();
    grid.selectFirstRecord();
    grid.setFocus();
}

void TfmVydaje::buildButtons() {
    QPushButton* filter = MakeButton("btFiltr", lng::Buttons("Filter"), icons::Filter);
    QPushButton* choose = MakeButton("btZvolit", lng::Buttons("Choose"), icons::Ok);
    // Enter edits here, so neither is the default button.
    buttons()->addButton(filter, QDialogButtonBox::ResetRole);
    buttons()->addButton(choose, QDialogButtonBox::ActionRole);
    connect(filter, &QPushButton::clicked, this, &TfmVydaje::btFiltrClick);
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    addClose();
    addHelp([this] { WebLanguage() == "cz" ? OpenHelp(this, HelpAnchor) : OpenProductPage(this); });
}

/// Incomes have neither the expenses' categories nor their filter, so only a whole period has a balance.
void TfmVydaje::showBalance() {
    const FinanceList& list = list_->list();
    // Two separate conditions: the pane's flag tells of a filter from the dialog, the query's own
    // test also catches a category picked above the list.
    const bool wholePeriod = !list_->isFiltered() && !list.query.isFiltered();
    incomes_->setText(FormatMoney(list.summary.incomeSum));
    balance_->setText(FormatMoney(list.summary.balance()));
    // The parent holds both caption and value, so hiding it leaves no lone caption.
    for (QLabel* figure : {incomes_, balance_})
        figure->parentWidget()->setVisible(wholePeriod);
}

/// Of the rows just added, only as many stay as there is room for.
void TfmVydaje::limitSelection(const QItemSelection& added) {
    QItemSelectionModel& selection = *list_->grid().selectionModel();
    QModelIndexList rows = selection.selectedRows();
    if (rows.size() <= MaxPickedExpenses)
        return;
    // Rows selected earlier move to the front and both groups keep their order. With 4 rows
    // selected and 3 more added, the 7 become 4 old and 3 new, and the first 5 keep all the old
    // ones and one new.
    std::ranges::stable_partition(rows, [&](const QModelIndex& row) { return !added.contains(row); });
    QItemSelection kept;
    for (const QModelIndex& row : rows.first(MaxPickedExpenses))
        kept.select(row, row);
    // This changes the selection and calls the method again; that pass finds no more than the
    // limit and returns, which ends the recursion.
    selection.select(kept, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

std::vector<TVydaj> PickExpenses(QWidget* parent, db::Connection& db, Selection& selection) {
    TfmVydaje picker(parent, db, selection);
    return RunModal(picker) ? picker.chosen() : std::vector<TVydaj>();
}

} // namespace karvon
