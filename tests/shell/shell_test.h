#pragma once

#include "foundation/lang/texts.h"
#include "shell/main_window.h"
#include "support/database_test.h"
#include "support/widgets.h"

#include <QAction>

namespace karvon::test {

/// The real main window, with every feature bound, on a new database. Add the rows, then call `start`.
class ShellTest : public DatabaseTest {
protected:
    /// Opens the window; one that is open ends first, as at the end of a run.
    TfmMain& start() {
        if (window) {
            window->saveLayout();
            window.reset();
        }
        window = std::make_unique<TfmMain>(db);
        Show(*window);
        return *window;
    }

    /// Chooses a command as its menu item does; fails the test when it is hidden or disabled.
    void run(Command command) { Click(*window, window->commands().action(command)->objectName()); }

    bool isEnabled(Command command) const { return window->commands().action(command)->isEnabled(); }

    /// Tells the window that the test changed the database.
    void refresh() {
        window->selection().notifyDataChanged();
        Settle();
    }

    std::unique_ptr<TfmMain> window;
};

} // namespace karvon::test
