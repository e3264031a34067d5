#include "foundation/common/settings/trips.h"

#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "trips/routing/known_places.h"
#include "trips/ui/commands.h"
#include "trips/ui/logbook_page.h"
#include "ui/guard.h"

#include <QAction>

namespace karvon {
namespace {

/// Reads the places once the window is up, so that the first trip editor finds them read. A failure is left to the
/// editor, which reads them itself and reports what fails there.
void ReadPlacesAhead(TfmMain& window) {
    try {
        if (window.db().isOpen())
            db::Read(window.db(), ReadKnownPlacesAhead);
    } catch (const std::exception&) {
    }
}

} // namespace

void BindTrips(TfmMain& window) {
    auto* page = window.addPage<TfraJizdy>(PageId::Logbook);
    window.bindForVehicle(Command::NewTrip, [page](const SelectedVehicle&) { page->createRecord(); });
    window.bindTimeline(EventKind::Trip, [&window](int id) { EditTrip(&window, window.db(), id); });
    QObject::connect(&window, &TfmMain::started, &window, [&window] { ReadPlacesAhead(window); });

    QAction* anomalySwitch = window.commands().action(Command::AnomalyCheck);
    anomalySwitch->setChecked(page->anomalyCheck());
    QObject::connect(page, &TfraJizdy::anomalyCheckChanged, anomalySwitch, &QAction::setChecked);
    window.bind(Command::AnomalyCheck, [&window, page, anomalySwitch] {
        page->setAnomalyCheck(anomalySwitch->isChecked());
        settings::AnomalyCheck.set(page->anomalyCheck());
        SaveSettingsFile(&window);
    });
}

} // namespace karvon
