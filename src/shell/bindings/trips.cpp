#include "foundation/common/settings/trips.h"

#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "trips/ui/commands.h"
#include "trips/ui/logbook_page.h"
#include "ui/guard.h"

#include <QAction>

namespace karvon {

void BindTrips(TfmMain& window) {
    auto* page = window.addPage<TfraJizdy>(PageId::Logbook);
    window.bindForVehicle(Command::NewTrip, [page](const SelectedVehicle&) { page->createRecord(); });
    window.bindTimeline(EventKind::Trip, [&window](int id) { EditTrip(&window, window.db(), id); });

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
