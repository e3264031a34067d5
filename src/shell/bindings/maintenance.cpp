/*
 * Binds the maintenance page, the deadline checks, and the windows for tyre changes and odometer
 * exchanges. Both checks end in ShowDueList, which works on the selected vehicle, so the fleet
 * check has to select the chosen vehicle first. Timeline events either switch the page to the
 * matching list or run the command that opens the matching window.
 */
#include "foundation/common/paths.h"
#include "maintenance/ui/maintenance_page.h"
#include "maintenance/ui/vehicle_windows.h"
#include "shell/bindings/bindings.h"
#include "shell/database/database_commands.h"
#include "shell/main_window.h"
#include "ui/prompts.h"

namespace karvon {
namespace {

/// Shows the first list of the selected vehicle that has something due; false when none has.
bool ShowDueList(TfmMain& window, TfraUdrzba& page) {
    // The test for an open database comes first, so the page is not asked for due items without
    // one. The page has switched its list by the time it is shown.
    if (!window.db().isOpen() || !page.switchToDueList())
        return false;
    window.showPage(PageId::Maintenance);
    return true;
}

void CheckVehicleDeadlines(TfmMain& window, TfraUdrzba& page) {
    const SelectedVehicle vehicle = window.selection().vehicle();
    if (vehicle.isValid() && !ShowDueList(window, page))
        ShowInformation(&window, lng::Dialogs("CheckNoUpcomingDeadline").format(vehicle.name));
}

void CheckFleetDeadlines(TfmMain& window, TfraUdrzba& page) {
    if (!window.db().isOpen())
        return;
    const std::vector<TDotceneVozidlo> vehicles = db::Read(window.db(), FindDueVehicles);
    if (vehicles.empty())
        return ShowInformation(&window, lng::Dialogs("CheckNoUpcomingDeadlineAll"));
    // Both steps can fail: no vehicle may be chosen, or selectVehicle may return false. Showing
    // the list regardless would present the deadlines of the vehicle selected before.
    if (const std::optional<int> chosen = ChooseDueVehicle(&window, vehicles); chosen && window.selectVehicle(*chosen))
        ShowDueList(window, page);
}

// The event's id is ignored: the timeline leads to the list of that kind, not to the single
// record.
void BindList(TfmMain& window, TfraUdrzba* page, EventKind kind, MaintenanceMode mode) {
    window.bindTimeline(kind, [&window, page, mode](int) {
        page->setMode(mode);
        window.showPage(PageId::Maintenance);
    });
}

// The manage functions return nothing that tells whether data changed, so the window is refreshed
// each time one closes.
void BindWindow(TfmMain& window, Command command, EventKind kind, void (*manage)(QWidget*, db::Connection&, int)) {
    window.bindForVehicle(command, [&window, manage](const SelectedVehicle& vehicle) {
        manage(&window, window.db(), vehicle.id);
        window.selection().notifyDataChanged();
    });
    window.bindTimeline(kind, [&window, command](int) { window.commands().run(command); });
}

} // namespace

void BindMaintenance(TfmMain& window) {
    // The page gets the backup as a callback taking a description, which leaves the choice of
    // window and connection here.
    const auto backUp = [&window](const QString& description) {
        return CreateSafetyBackup(&window, window.db(), description);
    };
    auto* page = window.addPage<TfraUdrzba>(PageId::Maintenance, TemplateServices{TemplatesDir, backUp});
    window.bind(Command::CheckDeadlines, [&window, page] { CheckVehicleDeadlines(window, *page); });
    window.bind(Command::CheckFleetDeadlines, [&window, page] { CheckFleetDeadlines(window, *page); });
    BindList(window, page, EventKind::Repair, MaintenanceMode::Repairs);
    BindList(window, page, EventKind::Service, MaintenanceMode::History);
    BindWindow(window, Command::TyreChanges, EventKind::Tyres, ManageTyreChanges);
    BindWindow(window, Command::OdometerExchanges, EventKind::OdometerExchange, ManageOdometerExchanges);
}

} // namespace karvon
