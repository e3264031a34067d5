/*
 * Runs the add, edit, delete and filter commands on the records in the current pane. A button or
 * key takes its record from the grid of pane(), hands it to the command object and, if that
 * reports a change, goes through recordsChanged, which notifies the selection, reloads the pane
 * and returns to the record. The vehicle is copied at construction, so a later change of the
 * selection does not redirect an open window.
 */
#include "finances/ui/finance_window.h"

#include "finances/finance_texts.h"
#include "ui/guard.h"

#include <QKeyEvent>
#include <QScreen>

namespace karvon {

FinanceWindow::FinanceWindow(QWidget* parent, db::Connection& db, Selection& selection, FinanceKind kind)
    : Dialog(parent, FinanceTitle(kind, selection.vehicle().name)), db_(db), selection_(selection),
      vehicle_(selection.vehicle()), kind_(kind), commands_(this, db, kind) {
    resize(QSize(940, 580).boundedTo(screen()->availableSize()));
}

FinancePane* FinanceWindow::makePane(FinancePane::Shape shape, const QString& gridName, Columns<TVydaj> columns) {
    auto* made = new FinancePane(db_, kind_, vehicle_.id, shape);
    FinanceGrid& grid = made->grid();
    grid.setObjectName(gridName);
    grid.setColumns(std::move(columns));
    if (shape == FinancePane::Shape::List)
        grid.setSort({0, Qt::AscendingOrder});
    connect(&grid, &GridView::deletePressed, this, &FinanceWindow::btSmazatClick);
    return made;
}

void FinanceWindow::btPridatClick() {
    if (const std::optional<int> id = commands_.create(vehicle_.id, SeedOf(pane().grid())))
        recordsChanged(*id);
}

void FinanceWindow::btUpravitClick() {
    if (const int id = FocusedId(pane().grid()); commands_.edit(id))
        recordsChanged(id);
}

void FinanceWindow::btSmazatClick() {
    FinanceGrid& grid = pane().grid();
    const std::vector<TVydaj> chosen = grid.selected();
    // Made while the rows to be removed are still in the grid, and alive until the function ends,
    // after the reload.
    const GridView::ChoiceAfterRemoval place(grid);
    if (chosen.size() > 1 ? commands_.remove(IdsOf(chosen)) : commands_.remove(FocusedId(grid)))
        recordsChanged();
}

// Starts from a filter with its kind alone filled in, not from the one used last.
void FinanceWindow::btFiltrClick() {
    if (const std::optional<TVydajeFiltrParams> filter = commands_.askFilter({.kind = kind_}))
        pane().showFiltered(*filter);
}

// The record can be selected only after the reload has replaced the rows. The reload also ends a
// filter, so an edit among filtered rows brings back the pane's own criteria.
void FinanceWindow::recordsChanged(int focusId) {
    selection_.notifyDataChanged();
    pane().reload();
    pane().grid().select(&TVydaj::id, focusId);
}

void FinanceWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Insert:
        return btPridatClick();
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        return btUpravitClick();
    case Qt::Key_Delete:
        return btSmazatClick();
    case Qt::Key_F5:
        return pane().reload();
    default:
        Dialog::keyPressEvent(event);
    }
}

void FinanceWindow::done(int result) {
    saveLayout();
    SaveSettingsFile(this);
    Dialog::done(result);
}

} // namespace karvon
