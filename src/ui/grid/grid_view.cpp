/*
 * Draws the rows of a GridModel in a tree view and handles their columns, selection, menus and
 * keys. The view is itself the record source its model reads from, so text, keys and styles flow
 * from the view through the model to the cell delegate. Row changes come in through resetRows and
 * updateRows, which hand them to the model, then may choose a neighbouring record and report the
 * current one. Column widths are kept in widths_ beside the header, because a hidden section has
 * no width of its own; changes to the layout as a whole go through applyLayout.
 */
#include "ui/grid/grid_view.h"

#include "foundation/common/formats.h"
#include "foundation/common/settings/general.h"
#include "ui/colors.h"
#include "ui/controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace karvon {
namespace {

// The keys of a saved layout, shared by restoreLayout and saveLayout. The last three get the
// column number appended, so the width of column 2 is stored under "SirkaSloupec2". Renaming one
// makes layouts that are already stored unreadable.
constexpr char ColumnCountKey[] = "PocetSloupcu";
constexpr char PositionKey[] = "PoziceSloupec";
constexpr char WidthKey[] = "SirkaSloupec";
constexpr char VisibleKey[] = "ViditelnostSloupec";

// Keys for which selectionCommand replaces Qt's choice of selection flags. Left and Right are in
// this list but not in VerticalKeys, since they need not lead to another row.
constexpr int NavigationKeys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,
                                  Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};

/// The keys that move the focus from row to row.
constexpr int VerticalKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};

/// The width of a digit in the font that the declared column widths are meant for.
constexpr double StandardDigitWidth = 6;

/// Gives the rows some air and draws the grid lines.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in layers: the cell's background over its full rectangle, then the text, then the
    // grid lines on top. The text is inset by Padding, while background and lines use the whole
    // cell so that neighbouring cells meet without gaps.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle* style = cell.widget->style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
        if (const auto run = headingRun(cell, index)) {
            // Each cell of the run draws its own part of the heading's text, so that none paints over another.
            QStyleOptionViewItem owner = cell;
            // Refills the option from the owner's index, so an empty cell paints the owner's text,
            // font and alignment instead of its own. The brush is cleared below because this
            // cell's background is already painted.
            initStyleOption(&owner, run->owner);
            owner.rect = run->area.adjusted(Padding, 0, -Padding, 0);
            owner.backgroundBrush = Qt::NoBrush;
            painter->save();
            // Limits the long text to this cell. The clip is intersected with the one already set,
            // so a partial repaint stays partial, and restore() takes it off again before the
            // lines are drawn.
            painter->setClipRect(option.rect, Qt::IntersectClip);
            style->drawControl(QStyle::CE_ItemViewItem, &owner, painter, owner.widget);
            painter->restore();
        } else {
            cell.rect.adjust(Padding, 0, -Padding, 0);
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        }
        // The lines are one pixel wide along the bottom and right edges, in the text colour at an
        // alpha of 40 out of 255, so they follow the palette and stay faint.
        if (!lines)
            return;
        QColor color = option.palette.color(QPalette::Text);
        color.setAlpha(40);
        painter->fillRect(QRect(option.rect.bottomLeft(), option.rect.bottomRight()), color);
        painter->fillRect(QRect(option.rect.topRight(), option.rect.bottomRight()), color);
    }

    // The height follows the font but never falls below 20: a font height of 15 gives 22, one of
    // 12 gives 20 rather than 19. The extra width is 8 pixels, of which paint uses 4 for its
    // inset. As the view has uniform row heights, one row's height stands for all.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 4 * Padding,
                std::max(option.fontMetrics.height() + 7, 20)};
    }

    bool lines = false;

private:
    /// Keeps a number apart from the text in the next column.
    static constexpr int Padding = 2;

    // The cell whose text is drawn, and the rectangle from that cell to the last empty cell it
    // runs over.
    struct Run {
        QModelIndex owner;
        QRect area;
    };

    /// A heading's text that is left-aligned runs on over the empty cells of its heading that follow it, so that a
    /// count with its sum reads whole in a narrow column. Nothing while the cell is no part of such a run.
    static std::optional<Run> headingRun(const QStyleOptionViewItem& cell, const QModelIndex& index) {
        // Records never form runs: the search goes on only for a heading of a GridModel shown in a
        // tree view.
        const auto* view = qobject_cast<const QTreeView*>(cell.widget);
        const auto* model = qobject_cast<const GridModel*>(index.model());
        if (!view || !model || !model->groupAt(index))
            return std::nullopt;
        const QHeaderView* header = view->header();
        const auto cellAt = [&](int visual) { return index.siblingAtColumn(header->logicalIndex(visual)); };
        const auto isEmpty = [](const QModelIndex& at) { return at.data(Qt::DisplayRole).toString().isEmpty(); };
        const auto runsOn = [](const QModelIndex& at) {
            return (Qt::Alignment::fromInt(at.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask) ==
                   Qt::AlignLeft;
        };

        // Goes left from the cell, in the order shown, to the nearest one with text; a cell with
        // text is its own start. With a left-aligned text in place 0, empty cells in 1 and 2 and a
        // number in 3, the cell in place 1 finds first = 0 and last = 2. Places 0 and 2 find the
        // same run, so their parts of the text fit together.
        const int visual = header->visualIndex(index.column());
        int first = visual;
        while (first >= 0 && isEmpty(cellAt(first)))
            first = previousShown(*header, first);
        // No text stands to the left, or the text there is not left-aligned. Such a text keeps to
        // its own cell.
        if (first < 0 || !runsOn(cellAt(first)))
            return std::nullopt;
        const QModelIndex owner = cellAt(first);
        int last = visual;
        // The search to the right can begin at the cell itself, since the cells between first and
        // it were found empty above.
        for (int next = nextShown(*header, last); next >= 0 && isEmpty(cellAt(next)); next = nextShown(*header, next))
            last = next;
        // The text has no empty cell after it, so the ordinary drawing in paint will do.
        if (first == last)
            return std::nullopt;
        // The first column of a tree is indented: its own rectangle says where the text begins.
        const QRect area = view->visualRect(owner).united(view->visualRect(cellAt(last)));
        return Run{owner, area};
    }

    // Works on visual places, not column numbers, because the user can move columns. Hidden
    // sections are passed over; -1 means that none is left on this side and ends the loops in
    // headingRun.
    static int previousShown(const QHeaderView& header, int visual) {
        for (int at = visual - 1; at >= 0; --at) {
            if (!header.isSectionHidden(header.logicalIndex(at)))
                return at;
        }
        return -1;
    }

    static int nextShown(const QHeaderView& header, int visual) {
        for (int at = visual + 1; at < header.count(); ++at) {
            if (!header.isSectionHidden(header.logicalIndex(at)))
                return at;
        }
        return -1;
    }
};

/// The menu outlives the command of the item chosen. A menu that deleted itself on closing would go while that command
/// lets events run, for a wait notice or a dialog, and Qt would then write into it on its way back.
void ShowMenu(QWidget* parent, const QPoint& globalPosition, const std::function<void(QMenu&)>& fill) {
    // The menu belongs to the window, which a command may destroy while exec is still running. The
    // pointer is then null, and the delete below does nothing instead of freeing the menu twice.
    const QPointer<QMenu> menu = new QMenu(parent->window());
    fill(*menu);
    // An empty menu is not opened, so a grid without menu entries shows nothing on a right click.
    if (!menu->isEmpty())
        menu->exec(globalPosition);
    delete menu;
}

} // namespace

// The order matters: applyListSettings casts the item delegate to CellDelegate and uses the model,
// so both must be set before it. The selection connections must come after setModel, which gives
// the view a new selection model.
GridView::GridView() : model_(new GridModel(*this, this)) {
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(false);
    setEditTriggers(NoEditTriggers);
    setSortable(true);
    header()->setStretchLastSection(false);
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    applyListSettings();

    connect(header(), &QHeaderView::sectionClicked, this, &GridView::sortByClick);
    connect(header(), &QWidget::customContextMenuRequested, this, &GridView::showColumnMenu);
    // Hiding a section reports a width of 0. Leaving that out keeps the last visible width in
    // widths_, for saving and for showing the column again. The bounds check covers sections that
    // the header reports before widths_ has grown to match.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (width > 0 && column < std::ssize(widths_))
            widths_[column] = width;
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridView::currentRecordChanged);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GridView::currentRecordChanged);
    connect(model_, &GridModel::checkToggled, this, &GridView::checkToggled);
    // A double click on a heading activates nothing; Qt's own handling of it still applies.
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (model_->recordAt(index) >= 0)
            emit recordActivated();
    });
}

// The layout is read before the model takes the new headers. With the same number of columns, the
// user's order, widths and visibility carry over by column number; otherwise the declared layout
// is used. The list settings come first because resetLayout measures titles in the current font.
void GridView::setHeaders(std::vector<ColumnHeader> headers) {
    const std::vector<ColumnLayout> layout = columnLayout();
    const std::vector<ColumnHeader> before = model_->headers();
    applyListSettings();
    model_->setHeaders(std::move(headers));
    widths_.resize(model_->headers().size());
    if (before.size() == widths_.size())
        applyLayout(layout);
    else
        resetLayout();
    header()->setSortIndicator(currentSort().column, currentSort().order);
}

// Expansion marks are shown only when there are groups. The signal is emitted here because Qt
// clears the selection on a model reset without reporting it, and listeners would keep the old
// record.
void GridView::resetRows(const std::function<RowIndexes()>& replaceRecords, std::vector<RowGroup> groups) {
    applyListSettings();
    setRootIsDecorated(!groups.empty());
    model_->reset(replaceRecords, std::move(groups));
    chooseAfterRemoval();
    emit currentRecordChanged();
}

// Does the same as resetRows for a partial change, without reading the list settings again. The
// signal goes out even if the selection stays, since the current record may have changed in place
// or been renumbered.
void GridView::updateRows(const RecordsChange& change, const std::function<RowIndexes()>& replaceRecords,
                          std::vector<RowGroup> groups) {
    setRootIsDecorated(!groups.empty());
    model_->update(change, replaceRecords, std::move(groups));
    chooseAfterRemoval();
    emit currentRecordChanged();
}

// Notes where the topmost selected record stands among all records, headings not counted. With
// records 10, 11, 12 and 13 in the outline and 12 chosen, it keeps place 2 of 4. Without a chosen
// record nothing is noted. It must be created before the records go and stay alive until the reset
// or update is done.
GridView::ChoiceAfterRemoval::ChoiceAfterRemoval(GridView& grid) : grid_(&grid) {
    RowIndexes records;
    for (const OutlineEntry& entry : grid.outline()) {
        if (!entry.group)
            records.push_back(entry.row);
    }
    const RowIndexes chosen = grid.selectedRows();
    const int first = chosen.empty() ? grid.currentRow() : chosen.front();
    if (const auto found = std::ranges::find(records, first); first >= 0 && found != records.end())
        grid.removal_ = RemovalPlace{static_cast<int>(found - records.begin()), static_cast<int>(records.size())};
}

// Drops the noted place, so later resets and updates choose nothing by themselves.
GridView::ChoiceAfterRemoval::~ChoiceAfterRemoval() {
    if (grid_)
        grid_->removal_.reset();
}

// Called after each reset and update, but acts only while a ChoiceAfterRemoval has noted a place
// and no record is selected any more.
void GridView::chooseAfterRemoval() {
    // A heading chosen along with the records stays, yet it is no record to go on from.
    if (!removal_ || !selectedRows().empty())
        return;
    RowIndexes records;
    for (const OutlineEntry& entry : outline()) {
        if (!entry.group)
            records.push_back(entry.row);
    }
    // Chooses only if there are fewer records than before. Place 2 of 4 with one record gone
    // leaves 3, and min(2, 2) picks the one that moved up into the gap. Place 3, the last, also
    // gives 2, the new last record.
    if (!records.empty() && std::ssize(records) < removal_->records)
        selectRow(records[std::min<int>(removal_->place, std::ssize(records) - 1)]);
}

// The font size is held between 6 and 24 points whatever is stored. An invalid colour is passed on
// when striped rows are off. The cast relies on the delegate set in the constructor; setting
// another kind of delegate would break it.
void GridView::applyListSettings() {
    QFont listFont = font();
    listFont.setPointSize(std::clamp(settings::ListFontSize.get(), 6, 24));
    setFont(listFont);
    header()->setFont(listFont);
    static_cast<CellDelegate*>(itemDelegate())->lines = settings::GridLines.get();
    model_->setLook(listFont, settings::StripedRows.get() ? FromStoredColor(settings::StripeColor.get()) : QColor());
}

// Qt keeps the current index apart from the selection, so a row can have the focus without being
// chosen. Such a row counts as none here, and a heading gives -1 as well.
int GridView::currentRow() const {
    return selectionModel()->isSelected(currentIndex()) ? model_->recordAt(currentIndex()) : -1;
}

const RowGroup* GridView::currentGroup() const {
    return selectionModel()->isSelected(currentIndex()) ? model_->groupAt(currentIndex()) : nullptr;
}

// Returns the records in the order of the outline, not in the order they were selected. Headings
// put -1 into the set, but the second loop skips them. It walks the whole outline;
// someSelectedRows is the cheaper way when a few records will do.
RowIndexes GridView::selectedRows() const {
    QSet<int> selected;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int line = range.top(); line <= range.bottom(); ++line)
            selected.insert(model_->recordAt(model_->index(line, 0, range.parent())));
    }
    RowIndexes rows;
    for (const OutlineEntry& entry : outline()) {
        if (!entry.group && selected.contains(entry.row))
            rows.push_back(entry.row);
    }
    return rows;
}

// Stops as soon as it has `most` records and never walks the outline, so its cost stays low in
// long lists. The records come in the order of the selection ranges, which need not be the order
// on screen.
RowIndexes GridView::someSelectedRows(std::size_t most) const {
    RowIndexes rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int line = range.top(); line <= range.bottom() && rows.size() < most; ++line) {
            // Headings have no record; ranges may overlap.
            const int row = model_->recordAt(model_->index(line, 0, range.parent()));
            if (row >= 0 && std::ranges::find(rows, row) == rows.end())
                rows.push_back(row);
        }
        if (rows.size() >= most)
            break;
    }
    return rows;
}

// Moves the focus and the selection in one step, so that currentRow and selectedRows agree
// afterwards.
void GridView::selectRow(int row) {
    const QModelIndex index = model_->indexOfRecord(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

// Leaves any existing selection alone, even if it is only a heading.
void GridView::selectFirstRecord() {
    if (selectionModel()->hasSelection())
        return;
    for (const OutlineEntry& entry : outline()) {
        if (!entry.group)
            return selectRow(entry.row);
    }
}

// The indicator is set even when the order stays the same, because Qt's header flips its own arrow
// on a click and could otherwise disagree with the model.
void GridView::setSort(GridSort sort) {
    if (sort != currentSort())
        model_->setSort(sort);
    header()->setSortIndicator(currentSort().column, currentSort().order);
}

// Clicks reach sortByClick only through the header's clickable sections, so this switches off
// sorting by the user while setSort keeps working. Qt's own sorting is not used.
void GridView::setSortable(bool sortable) {
    header()->setSectionsClickable(sortable);
    header()->setSortIndicatorShown(sortable);
}

// The first click on a column sorts it ascending, the next descending, then ascending again: only
// a column already sorted ascending is reversed. sortedByUser is emitted here and not in setSort,
// so listeners can tell a click from a call.
void GridView::sortByClick(int column) {
    const bool reverse = currentSort() == GridSort{column, Qt::AscendingOrder};
    setSort({column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder});
    emit sortedByUser();
}

void GridView::setMultiSelect(bool multi) {
    setSelectionMode(multi ? ExtendedSelection : SingleSelection);
}

void GridView::expandFirstGroup() {
    expand(model_->index(0, 0));
}

// Takes the width from widths_, since the header reports 0 for a hidden column. Entries stand by
// column number, with the place shown in `position`.
std::vector<GridView::ColumnLayout> GridView::columnLayout() const {
    std::vector<ColumnLayout> layout;
    for (int column = 0; column < model_->columnCount(); ++column)
        layout.push_back({header()->visualIndex(column), widths_[column], !isColumnHidden(column)});
    return layout;
}

// Expects one entry for each column of the model. Positions serve only for sorting, so gaps and
// duplicates do no harm: positions 5, 5 and 1 give the order 2, 0, 1, where equal ones keep their
// column order. Sections are then moved from left to right, so a place once filled is not
// disturbed.
void GridView::applyLayout(const std::vector<ColumnLayout>& layout) {
    RowIndexes order = AllRows(layout.size());
    std::ranges::stable_sort(order, {}, [&](int column) { return layout[column].position; });
    // If the layout hides every column, all are shown, apart from those whose visibility is
    // forced.
    const bool anyVisible = std::ranges::any_of(layout, &ColumnLayout::visible);
    for (int position = 0; position < std::ssize(order); ++position) {
        const int column = order[position];
        const bool visible = layout[column].visible || !anyVisible;
        header()->moveSection(header()->visualIndex(column), position);
        // The column is shown before it is sized: showing it brings back the header's old width
        // and reports it to widths_, so the new width has to be written afterwards. Its final
        // visibility is set last, and a forced one overrides the layout.
        setColumnHidden(column, false);
        widths_[column] = std::clamp(layout[column].width, header()->minimumSectionSize(), 4000);
        setColumnWidth(column, widths_[column]);
        setColumnHidden(column, !model_->headers()[column].forcedVisibility.value_or(visible));
    }
    // Comes last, because the width left over depends on all the other columns.
    stretchColumn();
}

// Scales the declared widths by the width of a digit, never below 1. A digit 9 pixels wide gives
// 1.5, so a declared 80 becomes 120. If the title with its margins needs 136, the column gets 136.
void GridView::resetLayout() {
    const double scale = std::max(1.0, QFontMetricsF(font()).horizontalAdvance('0') / StandardDigitWidth);
    const int titleMargins = 2 * fontMetrics().height();
    std::vector<ColumnLayout> layout;
    for (const ColumnHeader& column : model_->headers()) {
        const int titleWidth = fontMetrics().horizontalAdvance(column.title) + titleMargins;
        layout.push_back({static_cast<int>(layout.size()), std::max(qRound(column.width * scale), titleWidth), true});
    }
    applyLayout(layout);
}

// Gives the first stretching column what the others leave of the viewport, but at least its
// declared width. With a viewport of 800 and a header of 700 in which the column takes 150, the
// others need 550 and it gets 250.
void GridView::stretchColumn() {
    const auto& headers = model_->headers();
    const auto stretching = std::ranges::find_if(headers, &ColumnHeader::stretches);
    if (stretching == headers.end())
        return;
    const int column = static_cast<int>(stretching - headers.begin());
    const int others = header()->length() - columnWidth(column);
    setColumnWidth(column, std::max(viewport()->width() - others, stretching->width));
}

// A saved layout is taken only if it has the same number of columns; with a different or missing
// count the present layout stays. Single missing values fall back to the column's own number, its
// present width and visible.
void GridView::restoreLayout(const QString& section) {
    if (ReadSetting<int>(section, ColumnCountKey) != model_->columnCount())
        return;
    std::vector<ColumnLayout> layout = columnLayout();
    for (int column = 0; column < std::ssize(layout); ++column) {
        const QString index = QString::number(column);
        layout[column] = {ReadSetting<int>(section, PositionKey + index).value_or(column),
                          ReadSetting<int>(section, WidthKey + index).value_or(layout[column].width),
                          ReadSetting<bool>(section, VisibleKey + index).value_or(true)};
    }
    applyLayout(layout);
}

// The section is emptied first, so no entries remain of columns that no longer exist. Anything
// else stored in that section goes too.
void GridView::saveLayout(const QString& section) const {
    const std::vector<ColumnLayout> layout = columnLayout();
    SettingsIni().removeSection(section);
    WriteSetting(section, ColumnCountKey, model_->columnCount());
    for (int column = 0; column < std::ssize(layout); ++column) {
        const QString index = QString::number(column);
        WriteSetting(section, PositionKey + index, layout[column].position);
        WriteSetting(section, WidthKey + index, layout[column].width);
        WriteSetting(section, VisibleKey + index, layout[column].visible);
    }
}

void GridView::showColumnMenu(const QPoint& position) {
    // The last visible column cannot be switched off, as its entry is disabled; hidden ones can
    // still be switched on. Columns with a forced visibility or without a title are not offered.
    const bool oneLeft = header()->count() - header()->hiddenSectionCount() <= 1;
    ShowMenu(this, header()->mapToGlobal(position), [&](QMenu& menu) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            const ColumnHeader& declared = model_->headers()[column];
            if (declared.forcedVisibility || declared.title.isEmpty())
                continue;
            QAction* action = menu.addAction(MenuText(declared.title));
            action->setCheckable(true);
            action->setChecked(!isColumnHidden(column));
            action->setEnabled(!oneLeft || isColumnHidden(column));
            // The column is captured by value, because the loop variable is gone when the item is
            // chosen. `triggered` comes from the user's choice and not from setChecked above, so
            // filling the menu changes nothing.
            connect(action, &QAction::triggered, this, [this, column](bool shown) { setColumnHidden(column, !shown); });
        }
    });
}

void GridView::fillMenu(QMenu& menu) const {
    if (buildMenu_)
        buildMenu_(menu);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
    ShowMenu(this, event->globalPos(), [this](QMenu& menu) { fillMenu(menu); });
}

/// Where several rows can be chosen, Qt moves only the focus on a navigation key with Ctrl: the chosen row would stay
/// behind, out of sight, and the commands would act on it. Any such key without Shift chooses the row it lands on.
QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // The event is null when the selection is not changed by an input event, and such calls go to
    // Qt. With Shift, Qt extends the selection as usual.
    if (event && event->type() == QEvent::KeyPress && selectionMode() != NoSelection) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (std::ranges::count(NavigationKeys, key->key()) > 0 && !key->modifiers().testFlag(Qt::ShiftModifier))
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTreeView::selectionCommand(index, event);
}

/// Qt would mark the first row without selecting it: it would look chosen, while no command acted on it.
void GridView::focusInEvent(QFocusEvent* event) {
    // Qt leaves the rows alone when the focus comes by mouse, so every reason but Tab and Backtab
    // is passed on as that one. After Tab the first row is still marked, and Down in keyPressEvent
    // then selects it.
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QFocusEvent leavingRowsAlone(QEvent::FocusIn, Qt::MouseFocusReason);
    QTreeView::focusInEvent(byKeyboard ? event : &leavingRowsAlone);
}

// The first branch that fits takes the key, and Qt gets only what is left. Enter is taken only if
// a record is chosen and something listens to recordActivated. Space acts on the tick in column 0
// whichever cell has the focus, and a partly checked one becomes checked.
void GridView::keyPressEvent(QKeyEvent* event) {
    const bool plain = !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QVariant tick = currentIndex().siblingAtColumn(0).data(Qt::CheckStateRole);
    if (plain && enter && currentRow() >= 0 && isSignalConnected(QMetaMethod::fromSignal(&GridView::recordActivated)))
        emit recordActivated();
    else if (plain && event->key() == Qt::Key_Delete)
        emit deletePressed();
    else if (event->key() == Qt::Key_Space && tick.isValid())
        emit checkToggled(model_->recordAt(currentIndex()), tick.toInt() != Qt::Checked);
    else if (event->matches(QKeySequence::Copy) && currentIndex().isValid())
        // The cell as it reads: the word joiners that hold a unit to its slash on screen stay out of other programs.
        QGuiApplication::clipboard()->setText(WithoutWordJoiners(currentIndex().data().toString()));
    else if (plain && event->key() == Qt::Key_Down && currentIndex().isValid() && !selectionModel()->hasSelection())
        // The focus only marks the first row; Qt would step over it, and never select an only one.
        selectionModel()->select(currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else
        QTreeView::keyPressEvent(event);
    // Qt chooses only when the focus moves: End on the last row would leave the row the focus marks unchosen.
    const bool upOrDown = std::ranges::count(VerticalKeys, event->key()) > 0;
    // Ctrl is not excluded, because selectionCommand lets Ctrl with these keys choose a row as
    // well. Shift and Alt are left to Qt, and an existing selection is not touched.
    if (upOrDown && !event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::AltModifier) &&
        selectionMode() != NoSelection && currentIndex().isValid() && !selectionModel()->hasSelection())
        selectionModel()->select(currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    stretchColumn();
}

} // namespace karvon
