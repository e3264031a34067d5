/*
 * Shows the refuellings of the selected vehicle in a grid and offers editing, filtering, checks
 * and reports on them. load keeps the vehicle's records in source_ and has ListRefuellings pick
 * the rows for the period, mode and filter. Data changes reach takeUp, which either notes the
 * changed ids for a partial update or drops source_. Edits end in recordsChanged, while filters
 * and checks end in setMode, which reloads. mode_ also decides how rows are styled.
 */
#include "refuelling/ui/refuelling_page.h"

#include "foundation/common/settings/refuelling.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "refuelling/refuelling_report.h"
#include "refuelling/ui/commands.h"
#include "refuelling/ui/filter_dialog.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/document_slots.h"
#include "ui/guard.h"
#include "ui/prompts.h"
#include "ui/report_commands.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QShowEvent>

namespace karvon {
namespace {

/// The columns that a check of volumes or of consumption picks out.
enum class CheckedColumn { Volume, Consumption };

constexpr QColor AboveLimitRow{245, 240, 255};

/// More ids than this are read with the whole history, which costs little more than a list of them.
constexpr std::size_t MostIdsToRead = 200;

// Built anew on each call, because the units in the headings and the visibility of the net price
// depend on settings; applySettings calls it again. The marks let StyleOf recognise a column
// wherever it stands.
Columns<TTankovani> VytvorSloupceVST() {
    return {
        {lng::Other("ColOdometer"), 100, &TTankovani::odometer, &TTankovani::odometerText},
        {lng::Other("ColDate"), 85, &TTankovani::date},
        Column<TTankovani>(lng::Other("ColVolume") + " (" + VolumeUnit() + ')', 70, &TTankovani::litres, FormatVolume)
            .marked(CheckedColumn::Volume),
        {lng::Other("ColPrice") + "/" + VolumeUnit(), 60, &TTankovani::unitPrice, FormatUnitPrice},
        {lng::Other("ColPrice"), 70, &TTankovani::totalPrice},
        Column<TTankovani>(lng::Other("ColAverage"), 60, &TTankovani::consumption, &TTankovani::consumptionText)
            .marked(CheckedColumn::Consumption),
        {lng::Other("ColDistance") + " (" + DistanceUnit() + ')', 60, &TTankovani::distance, &TTankovani::distanceText},
        {lng::Other("ColNote"), 150, &TTankovani::note},
        {lng::Other("ColDriver"), 100, &TTankovani::driverName},
        {lng::Other("ColCity"), 110, &TTankovani::city},
        Column<TTankovani>(lng::Other("ColPriceNoVat"), 85, &TTankovani::netPrice).visibleIf(VatPayer()),
    };
}

// A suspect row is coloured whole, and the cell that the check is about turns bold: the volume in
// a volume check, otherwise the consumption. Muted text is set independently, so it can combine
// with either background.
CellStyle StyleOf(const TTankovani& row, const Column<TTankovani>& column, RefuelListMode mode) {
    CellStyle style;
    if (row.marker == RefuelMarker::Suspect) {
        style.background = colors::ErrorRow;
        style.bold =
            column.is(mode == RefuelListMode::VolumeCheck ? CheckedColumn::Volume : CheckedColumn::Consumption);
    } else if (row.marker == RefuelMarker::AboveLimit) {
        style.background = AboveLimitRow;
    }
    if (row.beforeOdometerExchange)
        style.text = colors::MutedText;
    return style;
}

// The order is stored as a plain number, so anything but the two Qt orders gives the default sort
// instead of an invalid enum value.
GridSort StoredSort() {
    const int order = settings::RefuellingSortOrder.get();
    if (order != Qt::AscendingOrder && order != Qt::DescendingOrder)
        return {};
    return {settings::RefuellingSortColumn.get(), static_cast<Qt::SortOrder>(order)};
}

} // namespace

TfraTankovani::TfraTankovani(db::Connection& db, Selection& selection, QWidget* parent)
    : Page(db, selection, parent), grid_(Make<RecordGrid<TTankovani>>("VSTS", VytvorSloupceVST())) {
    setLayout(Beside({grid_}));
    setFocusProxy(grid_);
    grid_->setMultiSelect(true);
    grid_->restoreLayout(settings::RefuellingColumnsSection);
    grid_->setSort(StoredSort());
    grid_->setCellStyle(
        [this](const TTankovani& row, const Column<TTankovani>& column) { return StyleOf(row, column, mode_); });
    grid_->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });
    // Connected after setSort, so applying the stored order does not save it again.
    connect(grid_, &GridView::sortedByUser, this, &TfraTankovani::storeSort);
    connect(grid_, &GridView::currentRecordChanged, this, &TfraTankovani::chosenRowsChanged);
    connect(&selection, &Selection::dataChanged, this, &TfraTankovani::takeUp);
    // Activating a row does not pass through the edit command, so the permission is checked here.
    connect(grid_, &GridView::recordActivated, this, [this] {
        if (state().canEdit)
            editRecord();
    });
}

// The grid's cell style reads this page's mode, so the grid goes while the page is still whole.
TfraTankovani::~TfraTankovani() {
    delete grid_;
}

// filtered is true for a check as well as for a filter, and clearFilter ends either one.
PageState TfraTankovani::state() const {
    const SelectedVehicle& vehicle = selection().vehicle();
    const bool chosen = !grid_->someSelectedRows(1).empty();
    return {.canCreate = vehicle.canRefuel(),
            .canEdit = vehicle.canRefuel() && chosen,
            .canBulkEdit = vehicle.canRefuel() && chosen,
            .canDelete = vehicle.canRefuel() && chosen,
            .canReport = !grid_->isEmpty(),
            .canFilter = vehicle.isValid(),
            .usesPeriod = vehicle.isValid(),
            .filtered = mode_ != RefuelListMode::Plain};
}

PageStatus TfraTankovani::status() const {
    return list_ ? PageStatus{RefuelSummaryText(*list_), ItemCountText(std::ssize(list_->rows))} : PageStatus();
}

// Loads nothing itself, only prepares the next load. A partial update needs a change that lists
// refuelling ids of the vehicle held in source_; any other change drops source_ together with the
// ids waiting for it. Ids add up between loads: 4, then 7 and 9, leave 4, 7 and 9.
void TfraTankovani::takeUp(const DataChange& change) {
    const bool ours = change.records == DataChange::Records::Refuellings && !change.ids.empty() && source_ &&
                      change.vehicleId == source_->vehicleId;
    if (!ours) {
        source_.reset();
        pendingIds_.clear();
        return;
    }
    pendingIds_.insert(pendingIds_.end(), change.ids.begin(), change.ids.end());
}

void TfraTankovani::load() {
    const RefuellingQuery query{selection().vehicle().id, selection().period(), mode_, filter_};
    list_ = db::Read(db(), [&](db::Transaction& tx) {
        // The whole history is read when no source is held, when it belongs to another vehicle, or
        // when too many ids wait: 200 are still updated in place, 201 are not. With no ids
        // waiting, a new period or filter reuses the source as it is.
        if (!source_ || source_->vehicleId != query.vehicleId || pendingIds_.size() > MostIdsToRead)
            source_ = LoadRefuellingSource(tx, query.vehicleId);
        else if (!pendingIds_.empty())
            UpdateRefuellingSource(tx, pendingIds_, *source_);
        // Not reached when reading throws, so the ids then remain for the next load.
        pendingIds_.clear();
        return ListRefuellings(tx, query, *source_);
    });
    grid_->setRows(list_->rows);
}

// source_ and pendingIds_ go together, since the ids only describe changes to that source.
void TfraTankovani::clear() {
    list_.reset();
    source_.reset();
    pendingIds_.clear();
    grid_->setRows({});
}

void TfraTankovani::createRecord() {
    if (const std::optional<int> id = AddRefuelling(this, db(), selection().vehicle().id))
        showSaved({*id});
}

// Several selected rows go to the bulk editor, so activating a row with others selected opens that
// one too.
void TfraTankovani::editRecord() {
    const std::vector<TTankovani> rows = grid_->selected();
    if (rows.size() > 1)
        return bulkEditRecords();
    if (!rows.empty() && EditRefuelling(this, db(), rows.front().id))
        showSaved({rows.front().id});
}

void TfraTankovani::bulkEditRecords() {
    const std::vector<TTankovani> rows = grid_->selected();
    if (!rows.empty() && MultiEditRefuellings(this, db(), selection().vehicle().id, rows))
        showSaved(IdsOf(rows));
}

void TfraTankovani::deleteRecords() {
    const std::vector<TTankovani> rows = grid_->selected();
    if (rows.empty())
        return;
    // Created while the rows are still in the grid and destroyed at the end of the method, after
    // recordsChanged, so it spans the whole removal.
    const GridView::ChoiceAfterRemoval place(*grid_);
    if (DeleteSelectedRefuellings(this, db(), selection().vehicle().id, rows))
        recordsChanged(DataChange::refuellings(selection().vehicle().id, IdsOf(rows)));
}

// The list must not be empty, as its first id becomes the selected row. That id is copied before
// the list is moved away. Selecting comes last, because a new record has no row until the list has
// been read again.
void TfraTankovani::showSaved(std::vector<int> ids) {
    const int focused = ids.front();
    recordsChanged(DataChange::refuellings(selection().vehicle().id, std::move(ids)));
    grid_->select(&TTankovani::id, focused);
}

void TfraTankovani::report(report::Format format) {
    if (grid_->isEmpty())
        return;
    const auto columns = format == report::Format::Print ? ChoosePrintColumns(this, RefuelPrintChoices()) : 0;
    // Formats other than Print carry a zero, which still counts as a value, so this stops only
    // when ChoosePrintColumns returned nothing.
    if (!columns)
        return;
    RunReport(this, format, [&] {
        return RefuellingReport(list_.value(), grid_->shownRows(), selection().vehicle().name, format,
                                static_cast<RefuelPrintColumns>(*columns));
    });
}

void TfraTankovani::chooseFilter() {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [this] {
        TfmFiltrHlavni dialog(this, db(),
                              db::Read(db(), LoadRefuellingLookups, selection().vehicle().id, CitySource::Refuellings));
        dialog.setFilter(filter_, selection().period());
        if (!RunModal(dialog))
            return;
        filter_ = dialog.filter();
        // Dates in the filter and the period of the selection exclude each other: dates chosen
        // here reset the period, and selectionChanged drops them once a period is set.
        if (filter_.dates)
            selection().setPeriod({});
        setMode(filter_.active() ? RefuelListMode::Filtered : RefuelListMode::Plain);
    });
}

void TfraTankovani::clearFilter() {
    filter_ = {};
    setMode(RefuelListMode::Plain);
}

void TfraTankovani::checkVolumes() {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [this] {
        // Without a threshold above zero there is nothing to compare with; the message is shown
        // and any running check ends.
        const bool known = db::Read(db(), VolumeCheckThreshold, selection().vehicle().id) > 0;
        if (!known)
            ShowErrorMessage(this, lng::Dialogs("NoVehicleTank"));
        setMode(known ? RefuelListMode::VolumeCheck : RefuelListMode::Plain);
    });
}

void TfraTankovani::checkConsumption() {
    setMode(RefuelListMode::ConsumptionCheck);
}

void TfraTankovani::setMode(RefuelListMode mode) {
    mode_ = mode;
    reload();
}

bool TfraTankovani::isChecking() const {
    return mode_ == RefuelListMode::VolumeCheck || mode_ == RefuelListMode::ConsumptionCheck;
}

// Adjusts only the filter and the mode and does not reload, unlike setMode. A check ends with any
// change of selection, while a filter stays in force as long as something in it is still active
// after its dates are dropped.
void TfraTankovani::selectionChanged() {
    if (!selection().period().isAll())
        filter_.dates.reset();
    if (isChecking() || !filter_.active())
        mode_ = RefuelListMode::Plain;
}

void TfraTankovani::showEvent(QShowEvent* event) {
    // Spontaneous events come from the window system, as when a minimised window is restored; a
    // check survives those and ends only when the program shows the page again.
    if (isChecking() && !event->spontaneous())
        setMode(RefuelListMode::Plain);
    Page::showEvent(event);
}

// New settings can change units and VAT columns, so both the columns and the source are renewed.
void TfraTankovani::applySettings() {
    grid_->setColumns(VytvorSloupceVST());
    source_.reset();
    selectionChanged();
}

void TfraTankovani::saveLayout() {
    grid_->saveLayout(settings::RefuellingColumnsSection);
}

void TfraTankovani::storeSort() {
    settings::RefuellingSortColumn.set(grid_->currentSort().column);
    settings::RefuellingSortOrder.set(grid_->currentSort().order);
    SaveSettingsFile(this);
}

void TfraTankovani::fillMenu(QMenu& menu) {
    const RecordActions& actions = recordActions();
    // The three commands are added together, and only once the create action exists.
    if (actions.create)
        menu.addActions({actions.create, actions.edit, actions.remove});
    menu.addSeparator();
    menu.addActions(otherActions_);
    menu.addSeparator();
    // Documents belong to the current row even when several are selected; an id of 0 stands for no
    // row.
    AddDocumentsMenu(menu, lng::Dialogs("dlgVMAttachedDocuments"), this, db(), RefuellingDocuments,
                     grid_->current() ? grid_->current()->id : 0);
    AddDocumentsMenu(menu, lng::Dialogs("dlgVMVehicleAttachedDocuments"), this, db(), VehicleDocuments,
                     selection().vehicle().id);
}

} // namespace karvon
