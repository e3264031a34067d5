/*
 * Describes the menus as a tree of items and turns it into QMenus that share their actions with
 * the rest of Commands. BuildMenuBar takes the old menus away, settles which commands are offered,
 * builds the new menus, and last hides two commands that appear only while modifier keys are held.
 * That order matters, because AddMenu decides once, while building, whether a menu is shown, by
 * the visibility its actions have at that moment. Commands are therefore to be bound before the
 * bar is built.
 */
#include "shell/commands/menu_bar.h"

#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "shell/commands/commands.h"
#include "ui/prompts.h"

#include <QMenuBar>

#include <optional>

namespace karvon {
namespace {

/// A command, a menu, or with neither a separator.
struct Item {
    Item() = default;
    // Left implicit, like the constructor below, so that MenuMap can list bare enumerators and
    // nested braces.
    Item(Command command) : command(command) {}
    Item(const char* name, TextKey title, IconName icon, std::vector<Item> items)
        : name(name), title(title), icon(icon), items(std::move(items)) {}

    std::optional<Command> command;
    const char* name = nullptr;
    TextKey title;
    IconName icon;
    std::vector<Item> items;
};

std::vector<Item> MenuMap() {
    using enum Command;
    // A default item has neither command nor name, which AddMenu turns into a separator.
    const Item line;
    // clang-format off
    return {
        {"mmHlavni", lng::MenuMain("Caption"), {}, {
            BackUpDatabase, ZipDatabase, ManageBackups, CompactDatabase, DeleteDatabase, Diagnostics, line,
            {"mmExport", lng::MenuMain("Export"), icons::Export, {ExportXlsx, ExportCsv, ExportHtml, ExportPdf}},
            {"mmImport", lng::MenuMain("Import"), icons::Import, {ImportRefuellings}},
            Print, line, Exit}},
        {"mmUpravy", lng::MenuEdit("Caption"), {}, {
            NewRecord, EditRecord, DeleteRecord, line, NewExpense, NewIncome, NewTrip}},
        {"mmNastroje", lng::MenuTools("Caption"), {}, {
            Settings, Vehicles, Statistics, Filter, line,
            {"mmFinance", lng::MenuTools("Finance"), icons::Expenses, {
                ShowExpenses, Incomes, line, ExpenseCategories, IncomeCategories}},
            {"mmKancelar", lng::MenuTools("Office"), icons::Company, {
                Drivers, Contacts, Companies, Notes, line, CompanyCategories, Positions}},
            {"mmVozidlo", lng::MenuTools("Vehicle"), icons::Vehicle, {
                ShowMaintenance, ShowLogbook, TyreChanges, OdometerExchanges}},
            {"mmOstatni", lng::MenuTools("Other"), icons::List, {PetrolStations, Fuels, LicenceGroups, LoyaltyPoints}},
            line,
            {"mmKontroly", lng::MenuTools("Check"), icons::Inspection, {
                CheckDeadlines, CheckFleetDeadlines, line, CheckTankVolume, CheckSuspiciousRefuellings}},
            {"mmPrevzetiDB", lng::MenuTools("SearchDB"), {"database-search"}, {TakeOverDatabase, FindDatabase}}}},
        {"mmPomucky", lng::MenuUtilities("Caption"), {}, {
            TripCosts, AlcoholSheet,
            {"mmCoPriNehode", lng::MenuUtilities("Accident"), {"accident"}, {AccidentRecord, FirstAidCard}}, line,
            {"mmProchazetAdresare", lng::MenuUtilities("BrowseDirs"), icons::Folder, {
                BrowseExports, BrowseBackups, BrowseDatabase, BrowseTemplates}}}},
        {"mmNastrojeKnihyJizd", lng::MenuTools("LogbookTools"), {}, {
            {"mmRekonstrukceKnihyJizd", lng::MenuTools("LogbookReconstruction"), icons::Logbook, {
                ReconstructionWizard, ReconstructionBatches}},
            ValidateLogbook, ImportFuelCard, line, TaxPack, AllowanceRates}},
        {"mmExtra", lng::MenuExtra("Caption"), {}, {CompareVehicles, CompareDrivers}},
        {"mmPanelyNastroju", lng::MenuToolbars("Caption"), {}, {
            ResetToolBars, line, ToggleMainBar, ToggleEditBar, ToggleToolsBar, ToggleExportBar,
            {"mmFiltrPanely", lng::MenuToolbars("Filter"), {}, {ToggleYearBar, ToggleMonthBar}}}},
        {"mmNapoveda", lng::MenuHelp("Caption"), {}, {Help, ProductSite, WriteToAuthor, CheckUpdates, line, About}},
    };
    // clang-format on
}

// Separators are visible actions too; if they counted, a menu with nothing but separators would
// still be shown.
bool IsOffered(const QAction* action) {
    return action->isVisible() && !action->isSeparator();
}

// Calls itself for submenus. Each menu is a child of the widget it is added to, so deleting a top
// menu deletes its submenus as well.
void AddMenu(QWidget& parent, const Item& description, const Commands& commands) {
    auto* menu = new QMenu(description.title.menuText(), &parent);
    menu->setObjectName(description.name);
    menu->setIcon(description.icon);
    for (const Item& item : description.items) {
        if (item.command)
            menu->addAction(commands.action(*item.command));
        else if (item.name)
            AddMenu(*menu, item, commands);
        else
            menu->addSeparator();
    }
    // Submenus have settled their own visibility by now, so the result climbs the tree: with all
    // four exports unbound, the export submenu is hidden and does not count for the menu that
    // holds it.
    menu->menuAction()->setVisible(std::ranges::any_of(menu->actions(), IsOffered));
    parent.addAction(menu->menuAction());
}

} // namespace

void BuildMenuBar(QMenuBar& bar, Commands& commands) {
    // The command that changed the language may still be running inside one of these menus.
    for (QAction* old : bar.actions()) {
        // Every action in the bar must have a menu, as menu() is used unchecked; the top level of
        // MenuMap holds nothing else. The flag is given again because setParent replaces the
        // window flags, and without it the menu would no longer be a popup.
        old->menu()->setParent(nullptr, Qt::Popup);
        // The deletion waits until control is back in the event loop.
        old->menu()->deleteLater();
    }
    bar.clear();

    // These offers come before AddMenu: in another language both commands are hidden, and their
    // submenu then disappears with them.
    commands.setOffered(Command::AccidentRecord, LanguageIsCzech());
    commands.setOffered(Command::FirstAidCard, LanguageIsCzech());
    // Loyalty points are kept only by those who collect them.
    commands.setOffered(Command::LoyaltyPoints, settings::UseLoyaltyPoints.get() == 1);
    for (const Item& menu : MenuMap())
        AddMenu(bar, menu, commands);

    // Hidden only after the menus are built, and so without influence on whether the first menu is
    // shown.
    commands.setOffered(Command::DeleteDatabase, false);
    commands.setOffered(Command::Diagnostics, false);
    // Looks at the keys anew at each opening: Shift alone offers DeleteDatabase, Shift with Ctrl
    // offers Diagnostics too. The reference means that the commands must outlive the menu.
    const auto offerHiddenCommands = [&commands] {
        commands.setOffered(Command::DeleteDatabase, IsShiftDown());
        commands.setOffered(Command::Diagnostics, IsShiftDown() && IsCtrlDown());
    };
    // This relies on the menu with both commands being the first in MenuMap. The connection goes
    // with the old menu, so every rebuilding makes it again.
    QObject::connect(bar.actions().first()->menu(), &QMenu::aboutToShow, &bar, offerHiddenCommands);
}

} // namespace karvon
