/*
 * Adds the dashboard page and wires up its signals: two of them run existing commands, so they
 * take the same route as those commands do elsewhere, and a requested record goes straight to the
 * window.
 */
#include "shell/bindings/bindings.h"
#include "shell/dashboard/dashboard_page.h"
#include "shell/main_window.h"

namespace karvon {

void BindDashboard(TfmMain& window) {
    auto* page = window.addPage<TfraDashboard>(PageId::Dashboard);
    QObject::connect(page, &TfraDashboard::resolveRequested,
                     [&window] { window.commands().run(Command::CheckDeadlines); });
    QObject::connect(page, &TfraDashboard::notesRequested, [&window] { window.commands().run(Command::AllNotes); });
    QObject::connect(page, &TfraDashboard::recordRequested, &window, &TfmMain::openTimelineRecord);
}

} // namespace karvon
