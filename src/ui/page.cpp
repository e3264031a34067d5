/*
 * Loads a page lazily. A change only sets `stale_`, and the load follows from the event loop or
 * when the page is shown. `loading_` holds back `viewChanged` until the load has ended.
 */
#include "ui/page.h"

#include "foundation/db/connection.h"
#include "ui/guard.h"

#include <QScopeGuard>
#include <QTimer>

namespace karvon {

Page::Page(db::Connection& db, Selection& selection, QWidget* parent)
    : QWidget(parent), db_(db), selection_(selection) {
    connect(&selection, &Selection::dataChanged, this, &Page::invalidate);
    connect(&selection, &Selection::changed, this, [this] {
        selectionChanged();
        invalidate();
    });
}

void Page::ensureLoaded() {
    if (stale_)
        reload();
}

void Page::reload() {
    // Cleared before the load, so that a change arriving during it makes the page due again.
    stale_ = false;
    const bool loadable = selection_.vehicle().isValid() && db_.isOpen();
    loading_ = true;
    {
        const QScopeGuard loaded([this] { loading_ = false; });
        if (!loadable || !RunGuarded(this, lng::Dialogs("CantObtainData"), [this] { load(); }))
            clear();
    }
    // While the database is closed for a backup or a restore, the page stays due.
    stale_ |= !db_.isOpen();
    emit viewChanged();
}

void Page::recordsChanged(const DataChange& change) {
    selection_.notifyDataChanged(change);
    if (isVisible())
        ensureLoaded();
}

void Page::chosenRowsChanged() {
    if (!loading_)
        emit viewChanged();
}

void Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensureLoaded();
}

void Page::invalidate() {
    stale_ = true;
    // Three changes in a row queue three calls; the first loads and clears `stale_`, and the other
    // two find nothing to do.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            ensureLoaded();
    });
}

} // namespace karvon
