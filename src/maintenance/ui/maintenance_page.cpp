/*
 * Shows one maintenance list of the selected vehicle at a time and runs the commands on its
 * focused row. Refreshing has two stages: takeUp() only notes in due_ how far a data change may
 * matter, and load() later compares the query, odometer and day with those shown and reads again
 * if needed. Methods that want a fresh list whatever was noted reset shownQuery_. Commands that
 * change data announce it through recordsChanged().
 */
#include "maintenance/ui/maintenance_page.h"

#include "finances/expense.h"
#include "foundation/common/clock.h"
#include "foundation/vehicle_rules/odometer.h"
#include "maintenance/item_commands.h"
#include "maintenance/maintenance_report.h"
#include "maintenance/ui/inspection_editor.h"
#include "maintenance/ui/interval_editor.h"
#include "maintenance/ui/list_columns.h"
#include "maintenance/ui/mode_bar.h"
#include "maintenance/ui/repair_editor.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"
#include "ui/refusal.h"
#include "ui/report_commands.h"

#include <QMenu>
#include <QVBoxLayout>

namespace karvon {
namespace {

/// The id of what the editor stored. A record that is gone is not opened.
template <typename Editor, typename Record, typename... Context>
std::optional<int> Edit(QWidget* parent, const std::optional<Record>& record, Context&... context) {
    if (!record)
        return std::nullopt;
    // Each editor's constructor must take the parent first, then the context in the order given,
    // and the record last.
    Editor editor(parent, context..., *record);
    return RunModal(editor) ? std::optional(editor.recordId()) : std::nullopt;
}

} // namespace

TfraUdrzba::TfraUdrzba(db::Connection& db, Selection& selection, TemplateServices templates, QWidget* parent)
    : Page(db, selection, parent), templates_(this, db, selection, std::move(templates)), bar_(new MaintenanceBar),
      grid_(Make<RecordGrid<TUdrzbaZaznam>>("VSTS")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(bar_);
    layout->addWidget(grid_, 1);
    setFocusProxy(grid_);

    grid_->setCellStyle(MaintenanceCellStyle);
    grid_->setRowHint([](const TUdrzbaZaznam& row) { return row.popis.trimmed(); });
    grid_->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });
    bar_->applyTexts();
    createColumns();
    // Puts the grid, badges and buttons into the empty state before anything is loaded. The
    // columns must exist by then.
    TfraUdrzba::clear();

    connect(grid_, &GridView::recordActivated, this, &TfraUdrzba::editRecord);
    connect(grid_, &GridView::currentRecordChanged, this, &TfraUdrzba::chosenRowsChanged);
    connect(bar_, &MaintenanceBar::modeChosen, this, &TfraUdrzba::setMode);
    connect(bar_, &MaintenanceBar::doneClicked, this, &TfraUdrzba::markDone);
    connect(bar_, &MaintenanceBar::exportTemplateClicked, this, [this] { templates_.exportTemplate(); });
    connect(&selection, &Selection::dataChanged, this, &TfraUdrzba::takeUp);
    // Inside the lambda `this->` is needed because the constructor's parameter hides the method of
    // the same name.
    connect(bar_, &MaintenanceBar::importTemplateClicked, this, [this] {
        if (templates_.importTemplate())
            recordsChanged(DataChange::maintenance(this->selection().vehicle().id, {}));
    });
}

PageState TfraUdrzba::state() const {
    const bool hasVehicle = selection().vehicle().isValid();
    const bool hasRows = !list_.rows.empty();
    const bool focused = hasRows && focusedId() > 0;
    // Creating and editing need an editable list, but deleting needs only a focused row. The
    // period applies to lists without deadlines only.
    return {.canCreate = hasVehicle && isEditable(),
            .canEdit = focused && isEditable(),
            .canDelete = focused,
            .canReport = hasRows,
            .canSearch = hasVehicle,
            .usesPeriod = hasVehicle && !HasDeadlines(mode_),
            .searchText = searchText_};
}

PageStatus TfraUdrzba::status() const {
    return {list_.summaryTexts().join(StatusSeparator), list_.countText()};
}

void TfraUdrzba::setMode(MaintenanceMode mode) {
    // Must come before the mode changes, because the layout is stored under the section of the
    // current mode.
    saveLayout();
    mode_ = mode;
    shownQuery_.reset();
    // The old rows and sorting are dropped first, as they belong to the columns about to be
    // replaced.
    grid_->setRows({});
    grid_->setSort({});
    createColumns();
    reload();
}

bool TfraUdrzba::switchToDueList() {
    const TMaintenanceDueCounts counts = db::Read(db(), CountDueMaintenance, selection().vehicle().id);
    bar_->showBadges(counts);
    // The first list with something due is opened; asking anyDue() first guards the access to the
    // first entry. With nothing due the mode stays and the caller gets false.
    if (counts.anyDue())
        setMode(counts.byList.begin()->first);
    return counts.anyDue();
}

MaintenanceQuery TfraUdrzba::query() const {
    return {mode_, selection().vehicle().id, selection().period(), searchText_};
}

void TfraUdrzba::takeUp(const DataChange& change) {
    using enum DataChange::Records;
    // With no list on record the next load() reads everything anyway, so there is nothing to note.
    if (!shownQuery_)
        return;
    if (change.records == Any) {
        shownQuery_.reset();
    } else if (change.vehicleId == shownQuery_->vehicleId) {
        // Trips and refuellings move the odometer that the deadlines are judged by; a repair shows the sum of its
        // expenses.
        const bool listed =
            change.records == Maintenance || (change.records == Expenses && mode_ == MaintenanceMode::Repairs);
        // std::max keeps a stronger mark left by an earlier change and relies on the order of the
        // enumerators. A trip saved while inspections are shown asks for an odometer check, an
        // expense adds nothing there, and an expense while repairs are shown asks for the whole
        // list. Changes of other vehicles do not get here.
        due_ = listed ? Due::List : std::max(due_, change.records == Expenses ? Due::Nothing : Due::OdometerCheck);
    }
}

void TfraUdrzba::load() {
    const MaintenanceQuery shown = query();
    const auto same = [&](const MaintenanceQuery& other) {
        return other.mode == shown.mode && other.vehicleId == shown.vehicleId && other.period == shown.period &&
               other.search == shown.search;
    };
    // The odometer, the badges and the list are read in one transaction, so they describe the same
    // state of the data.
    db::Transaction tx(db());
    // If nothing was noted and the query is the same, the shown odometer is still valid and the
    // read is saved.
    const int odometer = due_ == Due::Nothing && shownQuery_ && same(*shownQuery_)
                             ? shownOdometer_
                             : LastKnownOdometer(tx, shown.vehicleId);
    // A trip that leaves the last known odometer unchanged does not cause a reload. The day is
    // compared because deadlines depend on it: a page left open past midnight is read again
    // although no data changed.
    const bool kept =
        shownQuery_ && same(*shownQuery_) && due_ != Due::List && odometer == shownOdometer_ && shownDay_ == Today();
    due_ = Due::Nothing;
    if (kept)
        return;
    bar_->showBadges(CountDueMaintenance(tx, shown.vehicleId));
    showList(LoadMaintenanceList(tx, shown));
    // These three values are what the next load() compares with, so they must describe the list
    // just shown.
    shownQuery_ = shown;
    shownOdometer_ = odometer;
    shownDay_ = Today();
}

void TfraUdrzba::clear() {
    // Without a remembered query the next load() cannot mistake the empty list for a current one.
    shownQuery_.reset();
    due_ = Due::Nothing;
    bar_->showBadges({});
    // The empty list still carries the query, and with it the mode.
    showList({query()});
}

void TfraUdrzba::showList(MaintenanceList list) {
    // The member is replaced first, since state(), status() and report() answer from it and not
    // from the grid.
    list_ = std::move(list);
    grid_->setRows(list_.rows);
    bar_->showState(mode_, selection().vehicle().isValid(), !list_.rows.empty());
}

void TfraUdrzba::createColumns() {
    // The columns come first, because the layout is applied to them. The reset keeps widths or
    // order from the previous mode out of a mode that has no stored layout.
    grid_->setColumns(MaintenanceColumns(mode_));
    grid_->resetLayout();
    grid_->restoreLayout(DescriptionOf(mode_).layoutSection);
}

void TfraUdrzba::search(const QString& text) {
    searchText_ = text.trimmed();
    // load() would notice a new text by itself; the reset makes it read again for an unchanged
    // text as well.
    shownQuery_.reset();
    reload();
}

void TfraUdrzba::applySettings() {
    bar_->applyTexts();
    // Rebuilds the columns for their captions. The mode is the same, so the layout is neither
    // reset nor restored as in createColumns().
    grid_->setColumns(MaintenanceColumns(mode_));
}

void TfraUdrzba::saveLayout() {
    grid_->saveLayout(DescriptionOf(mode_).layoutSection);
}

void TfraUdrzba::editRecord() {
    // The test for a focused row matters, because openEditor() takes 0 as a request for a new
    // record.
    if (const int id = focusedId(); id > 0)
        openEditor(id);
}

void TfraUdrzba::openEditor(int id) {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
        if (const std::optional<int> stored = runEditor(id)) {
            // The change is announced before the selection, since a new record can be found in the
            // grid only after the list has been read again.
            recordsChanged(changeOf(*stored));
            grid_->select(&TUdrzbaZaznam::id, *stored);
        }
    });
}

std::optional<int> TfraUdrzba::runEditor(int id) {
    const int vehicleId = selection().vehicle().id;
    // Stored records are loaded as optionals, and a new one is converted to the same type, so
    // Edit() treats both alike and skips a record that was deleted in the meantime.
    switch (mode_) {
    case MaintenanceMode::Intervals:
        return Edit<TfmUdrzbaEdit>(
            this, id > 0 ? db::Read(db(), LoadInterval, id) : MaintenanceInterval{.vehicleId = vehicleId}, db());
    case MaintenanceMode::Inspections:
        return Edit<TfmProhlidkyEdit>(
            this, id > 0 ? db::Read(db(), LoadInspection, id) : VehicleInspection{.vehicleId = vehicleId}, db());
    case MaintenanceMode::Repairs:
    case MaintenanceMode::Kits:
        return Edit<TfmOprLekEdit>(this,
                                   id > 0 ? db::Read(db(), LoadRepairOrKit, mode_, id)
                                          : RepairOrKit{.mode = mode_, .vehicleId = vehicleId},
                                   db(), selection());
    // The history has no editor of its own.
    case MaintenanceMode::History:
        break;
    }
    return std::nullopt;
}

void TfraUdrzba::deleteRecords() {
    const int id = focusedId();
    if (id == 0 || !ConfirmDeletion(this))
        return;
    // Created while the row is still in the grid, and kept in scope until the deletion and its
    // announcement are over.
    const GridView::ChoiceAfterRemoval place(*grid_);
    RunGuarded(this, lng::Dialogs("CantDelRecord"), [&] {
        // A refused deletion shows its reason and announces no change, so the list stays as it is.
        if (!Refused(this, db::Write(db(), DeleteMaintenanceItem, mode_, id)))
            recordsChanged(changeOf(id));
    });
}

void TfraUdrzba::markDone() {
    RunGuarded(this, lng::Dialogs("CantSaveData"), [this] {
        // The change is announced only if MarkItemDone reports success; otherwise the list is left
        // alone.
        if (const int id = focusedId(); db::Write(db(), MarkItemDone, mode_, id))
            recordsChanged(changeOf(id));
    });
}

void TfraUdrzba::exportRepairDocuments() {
    RunGuarded(this, lng::Dialogs("CantCreateFile"), [this] {
        const std::optional<RepairOrKit> repair = db::Read(db(), LoadRepairOrKit, mode_, focusedId());
        // The folder is asked for only if the repair still exists. A missing repair therefore also
        // ends in an empty folder, and the return below protects the later access to *repair.
        const QString folder = repair ? ChooseFolder(this, lng::Settings("ChooseExportDir")) : QString();
        if (folder.isEmpty())
            return;
        // Precedes the export, which reads the attachments.
        EnsureAttachmentColumns(db());
        const int written = db::Read(db(), ExportRepairDocuments, *repair, folder);
        ShowInformation(this, written > 0 ? lng::Dialogs("FileCreatedSaved") : lng::Other("NoDocument"));
    });
}

void TfraUdrzba::report(report::Format format) {
    if (list_.rows.empty())
        return;
    // The report takes the query the rows were loaded with and the rows as the grid shows them,
    // not a new read.
    RunReport(this, format,
              [&] { return MaintenanceReport(list_.query, grid_->shownRows(), selection().vehicle().name, format); });
}

void TfraUdrzba::fillMenu(QMenu& menu) {
    // Adds a command that is enabled only while a row is focused, as judged when the menu is
    // filled.
    const auto addForRow = [&](const QIcon& icon, const QString& text, void (TfraUdrzba::*command)()) {
        menu.addAction(icon, text, this, command)->setEnabled(focusedId() > 0);
    };
    if (isEditable()) {
        menu.addAction(icons::Add, lng::MenuEdit("NewRecord"), this, &TfraUdrzba::createRecord)
            ->setEnabled(state().canCreate);
        addForRow(icons::Edit, lng::MenuEdit("EditRecord"), &TfraUdrzba::editRecord);
    }
    // Stands outside the test for an editable list, in line with canDelete in state().
    addForRow(icons::Delete, lng::MenuEdit("DeleteRecord"), &TfraUdrzba::deleteRecords);
    // Lists with deadlines get the command that marks an item done, repairs get the export of
    // documents, and other lists end with the deletion.
    if (HasDeadlines(mode_)) {
        menu.addSeparator();
        addForRow(icons::Done, lng::Buttons("Done"), &TfraUdrzba::markDone);
    } else if (mode_ == MaintenanceMode::Repairs) {
        menu.addSeparator();
        addForRow(icons::Attachment, lng::Dialogs("dlgMntExportRepairRelatedDocuments"),
                  &TfraUdrzba::exportRepairDocuments);
    }
}

} // namespace karvon
