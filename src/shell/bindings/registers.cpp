/*
 * Binds the commands that open the registers: vehicles, loyalty points, code lists, address books
 * and notes. Two tables pair commands with the list they open, and BindRegister turns each pair
 * into a handler. Notes are handled apart, because ManageNotes reports whether a refresh is
 * needed.
 */
#include "registers/notes.h"
#include "registers/ui/register_windows.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"

namespace karvon {
namespace {

// A further code list needs a row here and no handler of its own. The Fuels row, for example, ends
// up as ManageCodeList(&window, window.db(), CodeListKind::FuelNames).
constexpr std::pair<Command, CodeListKind> CodeListCommands[] = {
    {Command::Fuels, CodeListKind::FuelNames},
    {Command::PetrolStations, CodeListKind::Stations},
    {Command::ExpenseCategories, CodeListKind::ExpenseCategories},
    {Command::IncomeCategories, CodeListKind::IncomeCategories},
    {Command::Positions, CodeListKind::Positions},
    {Command::CompanyCategories, CodeListKind::CompanyCategories},
    {Command::LicenceGroups, CodeListKind::LicenceGroups},
};

constexpr std::pair<Command, AddressBookList> AddressBookCommands[] = {
    {Command::Drivers, AddressBookList::Drivers},
    {Command::Contacts, AddressBookList::Contacts},
    {Command::Companies, AddressBookList::Companies},
};

/// The pages show names from the registers, so they reload when one closes.
template <typename Manage, typename... Arguments>
void BindRegister(TfmMain& window, Command command, Manage manage, Arguments... arguments) {
    // Everything but the window is captured by value, since the function and its arguments are
    // parameters that end with this call.
    window.bind(command, [=, &window] {
        manage(&window, window.db(), arguments...);
        window.selection().notifyDataChanged();
    });
}

void OpenNotes(TfmMain& window, int vehicleId) {
    if (ManageNotes(&window, window.db(), vehicleId))
        window.selection().notifyDataChanged();
}

} // namespace

void BindRegisters(TfmMain& window) {
    BindRegister(window, Command::Vehicles, ManageVehicles);
    BindRegister(window, Command::LoyaltyPoints, ManageLoyaltyPoints);
    for (const auto& [command, kind] : CodeListCommands)
        BindRegister(window, command, ManageCodeList, kind);
    for (const auto& [command, list] : AddressBookCommands)
        BindRegister(window, command, ManageAddressBook, list);

    // Bound without asking for a vehicle, so the id is whatever the selection holds at that
    // moment.
    window.bind(Command::Notes, [&window] { OpenNotes(window, window.selection().vehicle().id); });
    // The dashboard runs this command too when its notes are requested.
    window.bind(Command::AllNotes, [&window] { OpenNotes(window, NoteFilter::AllVehicles); });
}

} // namespace karvon
