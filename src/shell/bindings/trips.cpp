#include "foundation/common/settings/trips.h"

#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "trips/routing/known_places.h"
#include "trips/ui/commands.h"
#include "trips/ui/logbook_page.h"
#include "ui/guard.h"

#include <QAction>
#include <QTimer>

namespace karvon {
namespace {

/// Reads the places part by part between the user's events, so that the first trip editor opens at once. A failure
/// only ends it: the editor then reads what is left itself, and reports what fails there.
void ReadPlacesAhead(TfmMain& window) {
    bool more = false;
    try {
        more = window.db().isOpen() && db::Read(window.db(), ReadKnownPlacesAhead);
    } catch (const std::exception&) {
    }
    if (more)
        QTimer::singleShot(0, &window, [&window] { ReadPlacesAhead(window); });
}

} // namespace

void BindTrips(TfmMain& window) {
    auto* page = window.addPage<TfraJizdy>(PageId::Logbook);
    window.bindForVehicle(Command::NewTrip, [page](const SelectedVehicle&) { page->createRecord(); });
    window.bindTimeline(EventKind::Trip, [&window](int id) { EditTrip(&window, window.db(), id); });
    QObject::connect(&window, &TfmMain::started, &window, [&window] { ReadPlacesAhead(window); });

    QAction* anomalySwitch = window.commands().action(Command::AnomalyCheck);
    anomalySwitch->setChecked(page->AnomalyCheck());
    QObject::connect(page, &TfraJizdy::anomalyCheckChanged, anomalySwitch, &QAction::setChecked);
    window.bind(Command::AnomalyCheck, [&window, page, anomalySwitch] {
        page->SetAnomalyCheck(anomalySwitch->isChecked());
        settings::AnomalyCheck.set(page->AnomalyCheck());
        SaveSettingsFile(&window);
    });
}

} // namespace karvon
