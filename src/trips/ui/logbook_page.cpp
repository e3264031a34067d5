/*
 * Shows the trips of one vehicle in a list or a grouped tree and keeps that view in step with
 * changes of data, period, filter and settings. Changes arrive through takeUp, which either drops
 * the kept logbook or notes in pending_ what is due; load then reads what is needed and brings the
 * grid up to date. It tries patchGrid or refreshGrid for a small change and falls back to
 * fillGrid, which sets all rows anew. These steps rely on the grid having been given its trips in
 * the logbook's order, latest place first, and on filledView_ and filledQuery_ telling what it was
 * last filled for. Commands that save trips end in showSaved, which announces the change and
 * selects the result.
 */
#include "trips/ui/logbook_page.h"

#include "foundation/common/settings/trips.h"
#include "foundation/common/units.h"
#include "trips/logbook_report.h"
#include "trips/ui/commands.h"
#include "trips/ui/filter_dialog.h"
#include "trips/ui/route_map.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/prompts.h"
#include "ui/report_commands.h"
#include "ui/view_bar.h"

#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace karvon {
namespace {

/// Of a trip that was not read again, only the verdict of the anomaly check can have changed.
bool SameVerdict(const TJizda& shown, const TJizda& kept) {
    return shown.anomalyFlags == kept.anomalyFlags && shown.anomalyIsWarning == kept.anomalyIsWarning &&
           shown.anomalyText == kept.anomalyText;
}

/// The kept row of a trip; null when the logbook has none.
const TJizda* KeptTrip(const KeptLogbook& kept, int id) {
    // Two steps avoid a walk through all trips: the hash gives the trip's place in the order, and
    // a binary search finds that place in the rows. The rows must be sorted by descending OrderOf,
    // hence std::greater. The id is compared at the end because the search yields a neighbour when
    // the place is not there.
    const auto order = kept.orderOf.constFind(id);
    if (order == kept.orderOf.cend())
        return nullptr;
    const auto row = std::ranges::lower_bound(kept.trips, *order, std::greater(), OrderOf);
    return row != kept.trips.end() && row->id == id ? &*row : nullptr;
}

/// Copies of the kept rows of these trips, by id, for those that it has.
std::vector<TJizda> KeptTrips(const KeptLogbook& kept, const std::vector<int>& sortedIds) {
    // The result follows the order of the ids given. patchGrid searches it by bisection, so they
    // have to be ascending.
    std::vector<TJizda> trips;
    for (const int id : sortedIds) {
        if (const TJizda* trip = KeptTrip(kept, id))
            trips.push_back(*trip);
    }
    return trips;
}

/// In a grid given the shown trips in the logbook's order, the first position whose trip does not come before this
/// place in the order.
int FirstRowFrom(const RecordGrid<TJizda>& grid, const LogbookOrder& order) {
    // Bisects over the order in which the trips were given, not the order on display. With places
    // 9, 7, 4 and 7 sought, the middle 7 is not greater, so one row is left; 9 is greater, so the
    // answer is 1. A place after all rows yields the row count, so callers check the range before
    // they use it.
    int low = 0;
    for (int count = static_cast<int>(grid.rows().size()); count > 0;) {
        const int half = count / 2;
        if (OrderOf(grid.givenAt(low + half)) > order) {
            low += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return low;
}

/// More changed rows than this are shown by filling the grid anew, which then costs less than taking them up.
constexpr std::size_t MostRowsToUpdate = 1000;

QString SummaryText(const TJizdySouhrn& summary) {
    const auto number = [](qint64 km) { return FormatNumber(static_cast<double>(km)); };
    const QString unit = DistanceUnit();
    QString text = lng::Dialogs("dlgRBStatusSummary")
                       .format(number(summary.totalKm()), unit, number(summary.businessKm), unit,
                               summary.percentOf(summary.businessKm), number(summary.privateKm), unit,
                               summary.percentOf(summary.privateKm), number(summary.maxOdometer), unit);
    if (summary.businessCompensationMicros > 0) {
        text += StatusSeparator + lng::Dialogs("dlgRBTravelAllowancesTotal").text() + ": " +
                FormatMoney(summary.businessCompensation());
    }
    return text;
}

} // namespace

TfraJizdy::TfraJizdy(db::Connection& db, Selection& selection, QWidget* parent)
    : Page(db, selection, parent), viewBar_(new ViewBar("Jizdy")),
      list_(makeGrid("VSTS", LogbookShape::List, settings::TripListColumnsSection)),
      tree_(makeGrid("VST", LogbookShape::Tree, settings::TripTreeColumnsSection)),
      anomalyCheck_(settings::AnomalyCheck.get()),
      vehicleId_(selection.vehicle().id), query_{.period = selection.period()} {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(viewBar_);
    column->addWidget(list_, 1);
    column->addWidget(tree_, 1);
    tree_->hide();
    setFocusProxy(list_);
    viewBar_->applyTexts(TripGroupingNames());

    // A new view or grouping goes through viewChosen, while changes of records go to takeUp, which
    // just notes them; the reading is left to load.
    connect(viewBar_, &ViewBar::changed, this, &TfraJizdy::viewChosen);
    connect(&selection, &Selection::dataChanged, this, &TfraJizdy::takeUp);
}

TfraJizdy::Grid* TfraJizdy::makeGrid(const QString& name, LogbookShape shape, const QString& layoutSection) {
    auto* grid = Make<Grid>(name, LogbookColumns(shape));
    grid->setMultiSelect(true);
    grid->restoreLayout(layoutSection);
    grid->setCellStyle(LogbookCellStyle);
    grid->setRowHint(&TJizda::anomalyText);
    grid->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });
    // Lets eventFilter of this page see the keys of both grids before they do.
    grid->installEventFilter(this);
    connect(grid, &GridView::recordActivated, this, &TfraJizdy::editRecord);
    connect(grid, &GridView::currentRecordChanged, this, &Page::viewChanged);
    return grid;
}

TfraJizdy::Grid& TfraJizdy::shownGrid() const {
    return viewBar_->isTree() ? *tree_ : *list_;
}

PageState TfraJizdy::state() const {
    const bool hasVehicle = selection().vehicle().isValid();
    // Headings of the tree count for nothing.
    const bool chosen = hasVehicle && !shownGrid().someSelectedRows(1).empty();
    return {.canCreate = hasVehicle,
            .canEdit = chosen,
            .canBulkEdit = chosen,
            .canDelete = chosen,
            .canReport = !shownGrid().isEmpty(),
            .canFilter = hasVehicle,
            .canSearch = hasVehicle,
            .usesPeriod = hasVehicle,
            .filtered = query_.isFiltered(),
            .searchText = query_.searchText};
}

PageStatus TfraJizdy::status() const {
    // There is no summary before the first load and after clear, and then the status stays empty.
    if (!summary_)
        return {};
    const TJizda* focused = shownGrid().current();
    const TextKey anomalies =
        query_.anomaliesOnly ? lng::Dialogs("dlgRBAnomaliesFiltered") : lng::Dialogs("dlgRBAnomalies");
    // The anomaly of the focused trip takes the place of the totals. Its line breaks become bars
    // so that the text fits one line.
    return {.summary = focused && focused->hasAnomaly()
                           ? QString(focused->anomalyText).remove('\r').replace('\n', " | ")
                           : SummaryText(*summary_),
            .count = query_.isFiltered()
                         ? lng::Dialogs("dlgRBShownTrips").format(summary_->shownCount, summary_->totalCount)
                         : lng::Dialogs("dlgRBTripsCount").format(summary_->shownCount),
            .alert = summary_->anomalyCount > 0 ? anomalies.format(summary_->anomalyCount) : QString()};
}

void TfraJizdy::takeUp(const DataChange& change) {
    using enum DataChange::Records;
    // The logbook reads no expenses and no maintenance records.
    if (change.records == Expenses || change.records == Maintenance)
        return;
    // Trips and refuellings of the shown vehicle can be taken up piece by piece. Other changes
    // drop the whole logbook, and load reads it again.
    const bool ours = change.vehicleId == vehicleId_ && (change.records == Trips || change.records == Refuellings);
    if (!logbook_ || !ours) {
        logbook_.reset();
        return;
    }
    // Ids pile up over several changes until the next load, so the same trip can be in the list
    // twice. A refuelling alters no trip but can alter verdicts, so it just sets the flag.
    if (change.records == Trips)
        pending_.tripIds.insert(pending_.tripIds.end(), change.ids.begin(), change.ids.end());
    pending_.anomaliesDue |= change.records == Refuellings;
}

// Has three cases: without a kept logbook it reads all, with pending changes it updates the kept
// one, and otherwise it works from what is there. The last case serves a new search text or period
// without touching the database.
void TfraJizdy::load() {
    std::optional<LogbookUpdate> update;
    std::vector<int> readIds;
    std::vector<TJizda> before; // The read trips as they were, by id.
    if (!logbook_) {
        logbook_ = db::Read(db(), LoadKeptLogbook, vehicleId_, anomalyCheck_);
    } else if (!pending_.tripIds.empty() || pending_.anomaliesDue) {
        readIds = pending_.tripIds;
        std::ranges::sort(readIds);
        readIds.erase(std::ranges::unique(readIds).begin(), readIds.end());
        // Has to come before UpdateLogbook, which is handed the kept logbook: patchGrid needs the
        // old rows to take them out of the summary and to find where they stand in the grid.
        before = KeptTrips(*logbook_, readIds);
        update = db::Read(db(), UpdateLogbook, vehicleId_, anomalyCheck_, pending_, *logbook_);
        // The reloaded logbook may differ in any verdict, which the walk along the whole grid finds.
        if (update->reloaded)
            update->tripIds = pending_.tripIds;
    }
    // Cleared after the reads, so that an exception from them leaves the changes pending for the
    // next load.
    pending_ = {};
    // After a change of some trips the grid takes up what it altered; a new vehicle, query or view fills it anew.
    if (update && filledView_ == std::pair(viewBar_->isTree(), viewBar_->grouping()) &&
        (update->reloaded ? refreshGrid(update->tripIds) : patchGrid(*update, readIds, before)))
        return;
    LogbookView view = ViewLogbook(logbook_->trips, query_);
    summary_ = view.summary;
    // Switches the anomalies filter off once there is nothing for it to find. This comes before
    // fillGrid, which records the query as the one the grid was filled for.
    query_.anomaliesOnly &= view.summary.anomalyCount > 0;
    fillGrid(std::move(view.shownTrips));
}

void TfraJizdy::clear() {
    logbook_.reset();
    pending_ = {};
    summary_.reset();
    fillGrid({});
}

// One grid holds the rows at a time; the other is emptied.
void TfraJizdy::fillGrid(std::vector<TJizda> trips) {
    filledView_ = {viewBar_->isTree(), viewBar_->grouping()};
    filledQuery_ = query_;
    if (!viewBar_->isTree()) {
        tree_->setRows({});
        return list_->setRows(std::move(trips));
    }
    const auto grouping = static_cast<TripGrouping>(viewBar_->grouping());
    // Grouping has to precede the setRows call below, which moves the trips away.
    std::vector<RowGroup> groups = GroupTrips(trips, grouping, query_.period);
    list_->setRows({});
    tree_->setRows(std::move(trips), std::move(groups));
    if (!expandAsLoaded() && grouping == TripGrouping::YearAndMonth)
        tree_->expandFirstGroup();
}

bool TfraJizdy::expandAsLoaded() {
    // A filter or a single month counts as narrowed. A period with month 3 opens all headings; one
    // with month 0 does not, unless a filter is set.
    const bool all = query_.isFiltered() || (!query_.period.isAll() && query_.period.month > 0);
    if (all)
        tree_->expandAll();
    return all;
}

// Works out the new rows and summary from the changed trips alone. Each one is taken out as it was
// and put in as it is, first in the summary and then in the positions. Whenever the grid or the
// summary does not allow that, it hands over to refreshGrid.
bool TfraJizdy::patchGrid(const LogbookUpdate& update, const std::vector<int>& readIds,
                          const std::vector<TJizda>& before) {
    // A tree regroups every shown trip, and only anomalies shown depend on all of them: both walk the logbook, as does
    // a query that the grid was not filled for.
    if (viewBar_->isTree() || query_.anomaliesOnly || !summary_ || query_ != filledQuery_)
        return refreshGrid(update.tripIds);
    const Grid& grid = *list_;
    // Rows are counted here in the order given to the grid, so a sorting chosen on display does
    // not matter.
    const int shownBefore = static_cast<int>(grid.rows().size());
    const auto rowOf = [&](const TJizda& trip) { return FirstRowFrom(grid, OrderOf(trip)); };
    const auto heldRow = [&](const TJizda& trip) {
        const int row = rowOf(trip);
        return row < shownBefore && grid.givenAt(row).id == trip.id ? std::optional(row) : std::nullopt;
    };

    // A copy, so that a return halfway leaves summary_ as it was.
    TJizdySouhrn summary = *summary_;
    std::vector<int> goes; // The rows of the changed trips.
    struct Coming {
        int before; // The row before which the trip comes.
        const TJizda* trip;
        int had = -1; // Its row, while it stays shown.
    };
    std::vector<Coming> now;
    for (const int id : update.tripIds) {
        const TJizda* is = KeptTrip(*logbook_, id);
        const TJizda* was = nullptr;
        std::optional<int> had;
        // A trip that was read again is compared with its copy in `before`. It has no copy there
        // when it is new, and no kept row when it is deleted, so either of `was` and `is` can be
        // null.
        if (std::ranges::binary_search(readIds, id)) {
            const auto found = std::ranges::lower_bound(before, id, {}, &TJizda::id);
            was = found != before.end() && found->id == id ? &*found : nullptr;
        } else {
            // Judged anew, it differs in its verdict alone, which counts only while it is shown.
            if (!is || !query_.matches(*is))
                continue;
            const std::optional<int> row = heldRow(*is);
            if (!row)
                return refreshGrid(update.tripIds);
            // The grid still holds the trip with its old verdict, while the kept logbook already
            // has the new one.
            was = &grid.givenAt(*row);
        }
        if (was) {
            // When the trip cannot be taken out of the sums, the walk in refreshGrid counts them
            // afresh.
            if (!AdjustSummary(summary, query_, *was, -1))
                return refreshGrid(update.tripIds);
            if (query_.matches(*was)) {
                const std::optional<int> row = heldRow(*was);
                if (!row)
                    return refreshGrid(update.tripIds);
                goes.push_back(*row);
                had = row;
            }
        }
        if (is) {
            AdjustSummary(summary, query_, *is, 1);
            if (query_.matches(*is))
                now.push_back({rowOf(*is), is, had.value_or(-1)});
        }
    }
    // A changed trip that stays shown counts twice here, once as going and once as coming: 600
    // such trips make 1200 and are over the limit. In refreshGrid the same trips count once.
    if (goes.size() + now.size() > MostRowsToUpdate)
        return false;
    // Both lists have to run in the order of the grid, since the loop below passes through each of
    // them once.
    std::ranges::sort(goes);
    std::ranges::sort(now, std::greater(), [](const Coming& entry) { return OrderOf(*entry.trip); });

    // A row left alone moves up by the changed rows above it and down by the changed trips that come above it. A
    // changed trip that stays shown keeps its record, so that it stays current and selected.
    RowsChange<TJizda> change{.positions = std::vector<int>(shownBefore, -1)};
    change.rows.reserve(now.size());
    std::size_t gone = 0;
    std::size_t coming = 0;
    // Say the rows are A, B, C, D and C moves to the top, so `goes` holds 2 and C comes before row
    // 0. C takes position 0 and positions[2] becomes 0; A and B move to 1 and 2. At row 2 `gone`
    // becomes 1, so D gets 3 - 1 + 1 = 3.
    const auto take = [&](int row) {
        const int position = row - static_cast<int>(gone) + static_cast<int>(coming);
        if (now[coming].had >= 0)
            change.positions[now[coming].had] = position;
        change.rows.emplace_back(position, *now[coming].trip);
        ++coming;
    };
    for (int row = 0; row < shownBefore; ++row) {
        // Trips that come before this row are placed first, so that the row's own position already
        // counts them.
        while (coming < now.size() && now[coming].before <= row)
            take(row);
        if (gone < goes.size() && goes[gone] == row)
            ++gone;
        else
            change.positions[row] = row - static_cast<int>(gone) + static_cast<int>(coming);
    }
    // Trips that belong after the last row have shownBefore as their place, which the loop above
    // does not reach.
    while (coming < now.size())
        take(shownBefore);

    // Nothing has to be done about anomaliesOnly here, as the first check sends such a query to
    // refreshGrid.
    summary_ = summary;
    list_->updateRows(std::move(change));
    filledQuery_ = query_;
    return true;
}

// Walks the whole logbook and the grid side by side. Unchanged trips are matched on the way, and
// changed ones are noted on both sides and joined afterwards. On false, neither the grid nor the
// summary has been touched.
bool TfraJizdy::refreshGrid(const std::vector<int>& changedIds) {
    const Grid& grid = shownGrid();
    const std::size_t shownBefore = grid.rows().size();
    std::vector<int> changed = changedIds;
    std::ranges::sort(changed);
    // The comparison with both ends spares most searches when the changed ids lie close together.
    // Repeated ids do no harm.
    const auto isChanged = [&](int id) {
        return !changed.empty() && id >= changed.front() && id <= changed.back() &&
               std::ranges::binary_search(changed, id);
    };

    // The grid holds the shown trips in the logbook's order, and only the changed ones can have moved in it. So one
    // walk along both finds what goes, what comes and what differs.
    RowsChange<TJizda> change{.positions = std::vector<int>(shownBefore, -1)};
    const bool grouped = viewBar_->isTree();
    std::vector<const TJizda*> shown;
    if (grouped)
        shown.reserve(shownBefore + changed.size());
    // A changed trip may turn up in the walk before or after its old row. Its old row and its new
    // position are therefore kept apart until both are known.
    QHash<int, int> changedBefore;
    std::vector<std::pair<int, const TJizda*>> changedAfter;
    int position = 0;
    int next = 0;
    const TJizda* held = shownBefore > 0 ? &grid.givenAt(0) : nullptr;
    const auto advance = [&] {
        ++next;
        held = next < std::ssize(grid.rows()) ? &grid.givenAt(next) : nullptr;
    };
    // Steps over the changed rows of the grid, so that `held` is the next row that the walk is
    // expected to meet.
    const auto passChanged = [&] {
        for (; held && isChanged(held->id); advance())
            changedBefore.insert(held->id, next);
    };
    const TJizdySouhrn summary = WalkLogbook(logbook_->trips, query_, [&](const TJizda& trip, bool isShown) {
        passChanged();
        if (isShown && grouped)
            shown.push_back(&trip);
        if (isChanged(trip.id)) {
            if (isShown)
                changedAfter.emplace_back(position, &trip);
        } else if (held && held->id == trip.id) {
            // A held trip that the query no longer shows keeps its -1 and so goes. One that stays
            // is sent again only when its verdict differs.
            if (isShown) {
                change.positions[next] = position;
                if (!SameVerdict(*held, trip))
                    change.rows.emplace_back(position, trip);
            }
            advance();
        } else if (isShown) {
            // Neither changed nor held, yet shown: the query now lets it in, so its whole record
            // is added.
            change.rows.emplace_back(position, trip);
        }
        // Adds 1 for a shown trip and 0 for a hidden one, so `position` is the row of the next
        // shown trip.
        position += isShown;
    });
    // Changed rows at the end of the grid have no unchanged trip after them that would make the
    // walk pass them.
    passChanged();
    // A row that the walk did not meet: the grid does not hold what this logbook showed.
    if (held)
        return false;
    for (const auto& [position, trip] : changedAfter) {
        // A changed trip found on both sides keeps its record under the new position. One found
        // only before keeps -1 and goes.
        if (const auto found = changedBefore.constFind(trip->id); found != changedBefore.cend())
            change.positions[*found] = position;
        change.rows.emplace_back(position, *trip);
    }
    const auto goes = std::ranges::count(change.positions, -1);
    if (change.rows.size() + goes > MostRowsToUpdate)
        return false;
    // The changed trips were appended after the others, so the rows have to be put back in order
    // of position.
    std::ranges::sort(change.rows, {}, &std::pair<int, TJizda>::first);

    summary_ = summary;
    query_.anomaliesOnly &= summary.anomalyCount > 0;
    filledQuery_ = query_;
    if (!viewBar_->isTree()) {
        list_->updateRows(std::move(change));
        return true;
    }
    const auto grouping = static_cast<TripGrouping>(viewBar_->grouping());
    // `shown` points into the kept logbook, so the logbook must not change before the groups are
    // made.
    tree_->updateRows(std::move(change), GroupTrips(shown, grouping, query_.period));
    expandAsLoaded();
    return true;
}

void TfraJizdy::viewChosen() {
    (viewBar_->isTree() ? list_ : tree_)->hide();
    shownGrid().show();
    setFocusProxy(&shownGrid());
    reload();
}

void TfraJizdy::selectionChanged() {
    query_.period = selection().period();
    // A chosen period and the dates of the filter exclude each other: the period clears the dates
    // here, and chooseFilter resets the period when dates are given.
    if (!query_.period.isAll())
        query_.filter.dates.reset();
    // The exchange stores the new vehicle and compares the old one. The filter texts and the
    // search carry over to the new vehicle, but the pending ids belong to the old one and are
    // dropped with its logbook.
    if (const int id = selection().vehicle().id; std::exchange(vehicleId_, id) != id) {
        query_.anomaliesOnly = false;
        logbook_.reset();
        pending_ = {};
    }
}

void TfraJizdy::chooseFilter() {
    RunGuarded(this, lng::Dialogs("CantObtainData"), [this] {
        TfmFiltrJizdy dialog(this, db(), db::Read(db(), LoadKnownPlaces), query_.filter, query_.period);
        if (!RunModal(dialog))
            return;
        query_.filter = dialog.filter();
        if (query_.filter.dates)
            selection().setPeriod({});
        reload();
    });
}

void TfraJizdy::clearFilter() {
    // Naming just the period sets the filter, the search text and the anomalies switch back to
    // their defaults.
    query_ = {.period = query_.period};
    reload();
}

void TfraJizdy::search(const QString& text) {
    query_.searchText = text.trimmed();
    reload();
}

void TfraJizdy::setAnomalyCheck(bool on) {
    if (std::exchange(anomalyCheck_, on) == on)
        return;
    // The logbook is read with the check on or off, so the kept one does not fit the new setting.
    logbook_.reset();
    reload();
    emit anomalyCheckChanged(on);
}

void TfraJizdy::toggleAnomaliesFilter() {
    query_.anomaliesOnly = !query_.anomaliesOnly;
    reload();
}

void TfraJizdy::showOnlyAnomalies() {
    setAnomalyCheck(true);
    query_.anomaliesOnly = true;
    reload();
}

int TfraJizdy::focusedTripId() const {
    // Without a focused trip the result is 0, which callers test with > 0.
    const TJizda* focused = shownGrid().current();
    return focused ? focused->id : 0;
}

void TfraJizdy::createRecord() {
    // The command is also offered on other pages, while this one may still show another vehicle.
    if (focusedTripId() > 0)
        ensureLoaded();
    showSaved(NewTrip(this, db(), vehicleId_, focusedTripId()));
}

void TfraJizdy::editRecord() {
    // A copy of the records, so the ids are still valid after the grid has been updated.
    const std::vector<TJizda> trips = shownGrid().selected();
    if (trips.empty())
        return;
    if (trips.size() > 1 ? MultiEditTrips(this, db(), vehicleId_, trips) : EditTrip(this, db(), trips.front().id))
        showSaved(trips.front().id, IdsOf(trips));
}

void TfraJizdy::deleteRecords() {
    const std::vector<TJizda> trips = shownGrid().selected();
    // Created while the trips are still in the grid, and destroyed after recordsChanged at the end
    // of the method; the order of these lines matters.
    const GridView::ChoiceAfterRemoval place(shownGrid());
    if (DeleteSelectedTrips(this, db(), vehicleId_, trips))
        recordsChanged(DataChange::trips(vehicleId_, IdsOf(trips)));
}

void TfraJizdy::copyTrip() {
    if (focusedTripId() > 0)
        clipboardTripId_ = focusedTripId();
}

void TfraJizdy::pasteTrip() {
    // The clipboard holds an id and is not cleared when the vehicle changes, so a trip copied from
    // one vehicle can be pasted into another.
    if (clipboardTripId_ > 0 && vehicleId_ > 0)
        showSaved(PasteTrip(this, db(), vehicleId_, clipboardTripId_));
}

void TfraJizdy::returnTrip() {
    // The focused trip also becomes the one that a later paste inserts. Without a focused trip the
    // clipboard stays as it is and nothing is created.
    copyTrip();
    if (focusedTripId() > 0)
        showSaved(ReturnTrip(this, db(), vehicleId_, clipboardTripId_));
}

void TfraJizdy::showSaved(std::optional<int> id, std::vector<int> changedIds) {
    // No id means that no trip was saved, so nothing is announced.
    if (!id)
        return;
    if (changedIds.empty())
        changedIds.push_back(*id);
    recordsChanged(DataChange::trips(vehicleId_, std::move(changedIds)));
    // The grid holds the shown trips in the logbook's order, so the saved one is found without going through every row.
    Grid& grid = shownGrid();
    if (const TJizda* kept = logbook_ ? KeptTrip(*logbook_, *id) : nullptr) {
        const int position = FirstRowFrom(grid, OrderOf(*kept));
        // The position follows the order given to the grid, while selectRow takes an index into
        // rows(). The distance of the record from the start of rows() turns one into the other.
        if (position < std::ssize(grid.rows()) && grid.givenAt(position).id == *id)
            return grid.selectRow(static_cast<int>(&grid.givenAt(position) - grid.rows().data()));
    }
    // Reached when the logbook is not kept at this point or the trip is not at its expected place,
    // for instance because the filter hides it.
    grid.select(&TJizda::id, *id);
}

void TfraJizdy::report(report::Format format) {
    using enum report::Format;
    Grid& grid = shownGrid();
    if (grid.isEmpty())
        return;
    if ((format == Pdf || format == Print) &&
        !RunLogbookPreCheck(this, preCheck_, vehicleId_, PreCheckRange(grid.rows(), query_)))
        return;
    // The result is an optional: a choice that was called off is empty and ends the report, while
    // the 0 for other formats is a value and lets it go on.
    const auto mode = format == Print ? ChoosePrintColumns(this, TripPrintChoices()) : 0;
    if (!mode)
        return;
    tree_->expandAll();
    RunReport(this, format, [&] {
        return LogbookReport(grid.rows(), grid.outline(), query_, selection().vehicle().name, format,
                             static_cast<PrintMode>(*mode));
    });
}

void TfraJizdy::applySettings() {
    viewBar_->applyTexts(TripGroupingNames());
    list_->setColumns(LogbookColumns(LogbookShape::List));
    tree_->setColumns(LogbookColumns(LogbookShape::Tree));
    // Makes the next load read the logbook again under the new settings.
    logbook_.reset();
}

void TfraJizdy::saveLayout() {
    list_->saveLayout(settings::TripListColumnsSection);
    tree_->saveLayout(settings::TripTreeColumnsSection);
}

bool TfraJizdy::eventFilter(QObject* grid, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (const auto& [keys, command] :
             {std::pair{QKeySequence::Copy, &TfraJizdy::copyTrip}, {QKeySequence::Paste, &TfraJizdy::pasteTrip}}) {
            if (static_cast<QKeyEvent*>(event)->matches(keys)) {
                (this->*command)();
                // Returning true keeps the grid from acting on the same keys.
                return true;
            }
        }
    }
    return Page::eventFilter(grid, event);
}

void TfraJizdy::fillMenu(QMenu& menu) {
    const auto add = [&](const QString& name, TextKey text, IconName icon, auto command, bool enabled = true) {
        QAction* action = MakeAction(&menu, name, text, icon);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
        menu.addAction(action);
    };
    const bool focused = focusedTripId() > 0;
    if (const RecordActions& actions = recordActions(); actions.create) {
        menu.addAction(actions.create);
        // Asks for two rows because that is enough to tell several from one.
        if (shownGrid().someSelectedRows(2).size() > 1)
            add("pmHromadneUpravit", lng::MenuEdit("MultipleEditing"), icons::Edit, &TfraJizdy::editRecord);
        else
            menu.addAction(actions.edit);
        menu.addAction(actions.remove);
    }
    menu.addSeparator();
    add("pmCestaZpet", lng::Other("ReturnTrip"), IconName{"edit-undo"}, &TfraJizdy::returnTrip, focused);
    menu.addSeparator();
    add("pmKopirovat", lng::Other("Copy"), icons::Copy, &TfraJizdy::copyTrip, focused);
    // Depends on the clipboard and not on the focus, so pasting is also offered in an empty
    // logbook.
    add("pmVlozit", lng::Other("Paste"), icons::Paste, &TfraJizdy::pasteTrip, clipboardTripId_ > 0);
    menu.addSeparator();

    QAction* map = MakeRouteMapAction(&menu);
    menu.addMenu(RouteMapIcon, lng::Dialogs("dlgRBEWebTripInfo"))->addAction(map);
    connect(map, &QAction::triggered, this, [this] {
        // The trip is looked up when the command is chosen, and there may be none.
        if (const TJizda* trip = shownGrid().current())
            OpenRouteMap(this, trip->origin, trip->via, trip->destination, "?hl=en");
    });
    if (viewBar_->isTree()) {
        menu.addSeparator();
        add("pmRozbalitVse", lng::Other("ExpandAll"), icons::ExpandAll, [this] { tree_->expandAll(); });
        add("pmSbalitVse", lng::Other("CollapseAll"), icons::CollapseAll, [this] { tree_->collapseAll(); });
    }
}

} // namespace karvon
