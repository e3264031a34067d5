/*
 * Shows the incomes of one vehicle on two tabs, a list and a category tree, each a pane with its
 * own criteria. The current tab decides which pane the inherited commands, the context menu and
 * the reports work on. Changing the tab reloads the newly shown pane and sets the buttons to suit
 * it; moving within a grid updates just the edit and delete buttons. Column widths and the tree's
 * layout are restored at construction and saved by saveLayout, which the base class calls on
 * closing.
 */
#include "finances/ui/incomes_window.h"

#include "finances/finance_reports.h"
#include "foundation/common/settings/finances.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/help.h"
#include "ui/icons.h"
#include "ui/report_commands.h"

#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace karvon {
namespace {

struct ExportItem {
    const char* name;
    const char* text;
    IconName icon;
    report::Format format;
};

// The name becomes the action's object name and the text its caption. The array is static, which
// buildExportMenu depends on.
constexpr ExportItem ExportItems[] = {
    {"mmExcel", "Excel", icons::Spreadsheet, report::Format::Xlsx},
    {"mmCSV", "CSV", icons::Csv, report::Format::Csv},
    {"mmHTML", "HTML", icons::Html, report::Format::Html},
    {"mmPDF", "PDF", icons::Pdf, report::Format::Pdf},
};

} // namespace

TfmPrijmy::TfmPrijmy(QWidget* parent, db::Connection& db, Selection& selection)
    : FinanceWindow(parent, db, selection, FinanceKind::Incomes), tabs_(Make<QTabWidget>("pcPrijmy")),
      list_(makePane(FinancePane::Shape::List, "lvPrijmy", IncomeListColumns())),
      tree_(makePane(FinancePane::Shape::CategoryTree, "VST", IncomeTreeColumns())) {
    tabs_->addTab(list_, icons::List, lng::Other("List"));
    tabs_->addTab(tree_, icons::Tree, lng::Other("Tree"));
    // Creates the filter, edit and delete buttons, which are null until then; showPane and
    // updateButtons use them without a check.
    content()->addLayout(buildCommands());
    content()->addWidget(tabs_, 1);
    addClose();
    addHelp([this] { OpenHelp(this, HelpAnchor); });

    list_->restoreWidths(settings::IncomeListWidths);
    tree_->grid().restoreLayout(settings::IncomeTreeColumnsSection);
    tree_->grid().setCellStyle(IncomeTreeStyle);
    for (FinanceGrid* grid : {&list_->grid(), &tree_->grid()}) {
        grid->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });
        connect(grid, &GridView::recordActivated, this, &TfmPrijmy::btUpravitClick);
        connect(grid, &GridView::currentRecordChanged, this, &TfmPrijmy::updateButtons);
    }
    // Connected only after both tabs are in place, because adding the first tab already changes
    // the current index. The call below does the first load in its stead, and only for the list;
    // the tree loads when its tab is opened.
    connect(tabs_, &QTabWidget::currentChanged, this, &TfmPrijmy::showPane);
    showPane();
    list_->grid().setFocus();
}

QLayout* TfmPrijmy::buildCommands() {
    const auto button = [this](const char* name, TextKey text, IconName icon, auto command) {
        QPushButton* made = MakeButton(name, text, icon);
        connect(made, &QPushButton::clicked, this, command);
        return made;
    };
    filter_ = button("btFiltr", lng::Buttons("Filter"), icons::Filter, &TfmPrijmy::btFiltrClick);
    edit_ = button("btUpravit", lng::Buttons("Edit"), icons::Edit, &TfmPrijmy::btUpravitClick);
    delete_ = button("btSmazat", lng::Buttons("Delete"), icons::Delete, &TfmPrijmy::btSmazatClick);
    QPushButton* exports = MakeButton("btExport", lng::Buttons("Export"), icons::Export);
    exports->setMenu(buildExportMenu());
    QToolButton* refresh = MakeToolButton("btRefresh", icons::Refresh, lng::Hints("ReloadList"));
    // Goes through showPane and thus reload, so refreshing a filtered list ends the filter.
    connect(refresh, &QToolButton::clicked, this, &TfmPrijmy::showPane);
    QHBoxLayout* records = Beside({
        button("btPridat", lng::Buttons("Add"), icons::Add, &TfmPrijmy::btPridatClick),
        edit_,
        delete_,
        filter_,
        refresh,
        nullptr,
    });
    QHBoxLayout* others = Beside({
        button("btKategorie", lng::Buttons("ManageCtg"), icons::Settings, &TfmPrijmy::btKategorieClick),
        button("btImport", lng::Buttons("Import"), icons::Import, &TfmPrijmy::btImportClick),
        exports,
        button("btTisk", lng::Buttons("Print"), icons::Print, [this] { report(report::Format::Print); }),
        nullptr,
    });
    auto* commands = new QHBoxLayout;
    commands->addLayout(records, 1);
    commands->addLayout(others);
    stackWhenNarrow(commands);
    return commands;
}

QMenu* TfmPrijmy::buildExportMenu() {
    auto* menu = new QMenu(this);
    // The action captures a reference to the array's element, not to a copy in the loop, so it
    // stays valid for as long as the menu can be used.
    for (const ExportItem& item : ExportItems)
        menu->addAction(item.icon, item.text, this, [this, &item] { report(item.format); })->setObjectName(item.name);
    return menu;
}

// Adding is possible anywhere, but editing and deleting need an income under the focus. On a
// category heading of the tree the focused id is not above zero, and both are disabled.
void TfmPrijmy::fillMenu(QMenu& menu) {
    const bool onIncome = FocusedId(pane().grid()) > 0;
    menu.addAction(icons::Add, lng::MenuEdit("NewRecord"), this, &TfmPrijmy::btPridatClick);
    menu.addAction(icons::Edit, lng::MenuEdit("EditRecord"), this, &TfmPrijmy::btUpravitClick)->setEnabled(onIncome);
    menu.addAction(icons::Delete, lng::MenuEdit("DeleteRecord"), this, &TfmPrijmy::btSmazatClick)->setEnabled(onIncome);
    if (&pane() == tree_)
        AddTreeCommands(menu, tree_->grid());
}

// Falls back to the list for whatever is not the tree, so the reference is valid even if no tab is
// current.
FinancePane& TfmPrijmy::pane() const {
    return tabs_->currentWidget() == tree_ ? *tree_ : *list_;
}

// Filtering is offered for the list alone. The buttons are updated last because the reload may
// have changed the focused record.
void TfmPrijmy::showPane() {
    filter_->setEnabled(&pane() == list_);
    pane().reload();
    updateButtons();
}

void TfmPrijmy::updateButtons() {
    const bool onIncome = FocusedId(pane().grid()) > 0;
    edit_->setEnabled(onIncome);
    delete_->setEnabled(onIncome);
}

// Reloads whatever was done in the category dialog, since its command gives no result here. The
// import, by contrast, reloads only if it reports a change.
void TfmPrijmy::btKategorieClick() {
    commands().manageCategories();
    recordsChanged();
}

void TfmPrijmy::btImportClick() {
    if (commands().importCsv(vehicle().id))
        recordsChanged();
}

// Reports on the rows that the current pane has loaded, filtered or not, and does nothing for an
// empty grid.
void TfmPrijmy::report(report::Format format) {
    FinanceGrid& grid = pane().grid();
    if (grid.isEmpty())
        return;
    // The headings are opened before the outline is taken, and they stay open after the report.
    grid.expandAll();
    RunReport(this, format, [&] {
        return IncomeReport({pane().list(), grid.outline(), vehicle().name}, pane().isFiltered(), format);
    });
}

void TfmPrijmy::saveLayout() const {
    list_->saveWidths(settings::IncomeListWidths);
    tree_->grid().saveLayout(settings::IncomeTreeColumnsSection);
}

} // namespace karvon
