/*
 * Shows one vehicle's expenses as a flat list or a grouped tree, both filled from the same
 * `list_`. Changes reported by the selection are only noted in `takeUp`; the next `load` then
 * reads everything, just the noted ids, or nothing, and derives the list for the current query.
 * Create, edit, delete and import run through `commands_` and pass what changed to
 * `recordsChanged`. The period and the filter's own dates exclude each other, which
 * `selectionChanged` and `chooseFilter` keep up from either side.
 */
#include "finances/ui/expenses_page.h"

#include "finances/finance_reports.h"
#include "finances/finance_texts.h"
#include "finances/finance_trees.h"
#include "foundation/common/settings/finances.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/document_slots.h"
#include "ui/icons.h"
#include "ui/report_commands.h"
#include "ui/view_bar.h"

#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace karvon {

TfraVydaje::TfraVydaje(db::Connection& db, Selection& selection, QWidget* parent)
    : Page(db, selection, parent), commands_(this, db, FinanceKind::Expenses), bar_(new ViewBar("Vydaje")),
      grids_(new QStackedWidget), listGrid_(Make<FinanceGrid>("VSTS")), treeGrid_(Make<FinanceGrid>("VST")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(bar_);
    layout->addWidget(grids_, 1);
    for (FinanceGrid* grid : {listGrid_, treeGrid_}) {
        grids_->addWidget(grid);
        grid->setCellStyle(ExpensePageStyle);
        grid->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });
        connect(grid, &GridView::recordActivated, this, &TfraVydaje::editRecord);
        connect(grid, &GridView::currentRecordChanged, this, &TfraVydaje::chosenRowsChanged);
    }
    // Qualified because virtual calls in a constructor do not reach a derived class anyway. It
    // sets the columns, so it comes before the stored layouts are restored.
    TfraVydaje::applySettings();
    listGrid_->restoreLayout(settings::ExpenseColumnsSection);
    treeGrid_->restoreLayout(settings::ExpenseTreeColumnsSection);
    // Changing the view or the grouping needs no reading: the rows at hand are shown anew.
    connect(bar_, &ViewBar::changed, this, [this] {
        showRows();
        emit viewChanged();
    });
    connect(&selection, &Selection::dataChanged, this, &TfraVydaje::takeUp);
}

void TfraVydaje::takeUp(const DataChange& change) {
    using enum DataChange::Records;
    // Without records the next load reads all of them, so single ids would be of no use.
    // Otherwise, with vehicle 3 loaded, a change to its expenses 7 and 8 adds those ids, while one
    // to vehicle 4 adds none.
    if (!records_ || change.records == Any) {
        records_.reset();
        pendingIds_.clear();
    } else if (change.records == Expenses && change.vehicleId == records_->query.vehicleId) {
        pendingIds_.insert(pendingIds_.end(), change.ids.begin(), change.ids.end());
    }
    // Trips, refuellings, maintenance and other vehicles' expenses leave this list as it is.
}

PageState TfraVydaje::state() const {
    const bool hasVehicle = selection().vehicle().isValid();
    // An id above 0 is needed to edit or delete, so a focus on no record turns both off.
    const bool onExpense = hasVehicle && FocusedId(shownGrid()) > 0;
    return {.canCreate = hasVehicle,
            .canEdit = onExpense,
            .canDelete = onExpense,
            .canReport = !list_.rows.empty(),
            .canFilter = hasVehicle,
            .canSearch = hasVehicle,
            .usesPeriod = hasVehicle,
            .filtered = query().isFiltered(),
            .searchText = searchText_};
}

PageStatus TfraVydaje::status() const {
    return {ExpenseSummaryTexts(list_.summary).join(StatusSeparator), RowCountText(list_)};
}

FinanceQuery TfraVydaje::query() const {
    return {FinanceKind::Expenses, selection().vehicle().id, selection().period(), filter_, searchText_};
}

// The commands, the menu and the report all take their row from here, so they act on the grid in
// view and not on the hidden one.
FinanceGrid& TfraVydaje::shownGrid() const {
    return bar_->isTree() ? *treeGrid_ : *listGrid_;
}

void TfraVydaje::load() {
    commands_.prepareSchema();
    const FinanceQuery shown = query();
    // The held records serve as long as they cover the query; then at most the noted ids are read,
    // straight into `records_`.
    if (!records_ || !records_->covers(shown))
        records_ = db::Read(db(), LoadFinanceRecords, shown);
    else if (!pendingIds_.empty())
        db::Read(db(), UpdateFinanceRecords, pendingIds_, *records_);
    // Cleared only after the reads: if one throws, the ids remain for the next attempt.
    pendingIds_.clear();
    list_ = ListFinanceRecords(*records_, shown);
    showRows();
}

void TfraVydaje::clear() {
    records_.reset();
    pendingIds_.clear();
    list_ = {};
    showRows();
}

void TfraVydaje::selectionChanged() {
    // Choosing a period drops the filter's dates. With a filter from 1 January to 31 March,
    // switching to May shows May instead of the empty overlap of the two; the other criteria stay.
    if (!selection().period().isAll())
        filter_.dates.reset();
}

void TfraVydaje::showRows() {
    grids_->setCurrentWidget(&shownGrid());
    setFocusProxy(grids_->currentWidget());
    if (bar_->isTree())
        fillTree();
    else
        listGrid_->setRows(list_.rows);
}

void TfraVydaje::fillTree() {
    const auto grouping = static_cast<ExpenseGrouping>(bar_->grouping());
    treeGrid_->setRows(list_.rows, GroupExpenses(list_, grouping));
    // A narrowed list is opened in full so that its hits are visible. An unfiltered one opens just
    // its first group by year and month, and none by category.
    if (list_.query.isFiltered() || list_.query.period.month > 0)
        treeGrid_->expandAll();
    else if (grouping == ExpenseGrouping::YearAndMonth)
        treeGrid_->expandFirstGroup();
}

void TfraVydaje::createRecord() {
    const int vehicleId = selection().vehicle().id;
    if (const std::optional<int> id = commands_.create(vehicleId, SeedOf(shownGrid()))) {
        recordsChanged(commands_.changeOf(vehicleId, *id));
        // Comes after `recordsChanged`, since the new row can only be found once the grid has it.
        shownGrid().select(&TVydaj::id, *id);
    }
}

void TfraVydaje::editExpense(int id) {
    if (commands_.edit(id)) {
        // The change is worked out after the edit and includes the rest of the series, which may
        // have been stored along with this row.
        recordsChanged(commands_.changeOf(selection().vehicle().id, id));
        shownGrid().select(&TVydaj::id, id);
    }
}

void TfraVydaje::deleteRecords() {
    // Has to be a named object made before the deletion: it lives to the end of the method and so
    // spans both the removal and the refresh.
    const GridView::ChoiceAfterRemoval place(shownGrid());
    if (const std::optional<DataChange> change = commands_.remove(FocusedId(shownGrid())))
        recordsChanged(*change);
}

void TfraVydaje::report(report::Format format) {
    if (list_.rows.empty())
        return;
    // Opens the groups before `outline()` is taken for the report; nothing here folds them again.
    shownGrid().expandAll();
    RunReport(this, format, [&] {
        return ExpenseReport({list_, shownGrid().outline(), selection().vehicle().name}, format);
    });
}

void TfraVydaje::chooseFilter() {
    const std::optional<TVydajeFiltrParams> chosen = commands_.askFilter(query());
    if (!chosen)
        return;
    filter_ = *chosen;
    // A range in the filter replaces the period, so the period is reset to the empty one, for
    // which `selectionChanged` leaves the dates alone.
    if (filter_.dates)
        selection().setPeriod({});
    reload();
}

void TfraVydaje::clearFilter() {
    filter_ = {};
    // Empties the search text too, and does the single reload for both.
    search({});
}

void TfraVydaje::search(const QString& text) {
    searchText_ = text.trimmed();
    reload();
}

void TfraVydaje::applySettings() {
    bar_->applyTexts({lng::Other("YearAndMonth"), lng::Other("ColCategory")});
    listGrid_->setColumns(ExpensePageColumns(false));
    treeGrid_->setColumns(ExpensePageColumns(true));
}

void TfraVydaje::saveLayout() {
    listGrid_->saveLayout(settings::ExpenseColumnsSection);
    treeGrid_->saveLayout(settings::ExpenseTreeColumnsSection);
}

void TfraVydaje::fillMenu(QMenu& menu) {
    if (!selection().vehicle().isValid())
        return;
    // Taken once, when the menu is built, and used for enabling and for the documents; the edit
    // and delete actions look up the focused row again when they run.
    const int id = FocusedId(shownGrid());
    menu.addAction(icons::Add, lng::MenuEdit("NewRecord"), this, &TfraVydaje::createRecord);
    menu.addAction(icons::Edit, lng::MenuEdit("EditRecord"), this, &TfraVydaje::editRecord)->setEnabled(id > 0);
    menu.addAction(icons::Delete, lng::MenuEdit("DeleteRecord"), this, &TfraVydaje::deleteRecords)->setEnabled(id > 0);
    menu.addSeparator();
    AddDocumentsMenu(menu, lng::Dialogs("dlgVMAttachedDocuments"), this, db(), ExpenseDocuments, id);
    menu.addSeparator();
    menu.addAction(icons::Settings, lng::Buttons("ManageCtg"), this, [this] {
        commands_.manageCategories();
        // Called without a change because managing categories does not tell what it touched.
        recordsChanged();
    });
    menu.addAction(icons::Import, lng::Buttons("Import"), this, [this] {
        if (const std::optional<DataChange> change = commands_.importCsv(selection().vehicle().id))
            recordsChanged(*change);
    });
    if (bar_->isTree())
        AddTreeCommands(menu, *treeGrid_);
}

} // namespace karvon
