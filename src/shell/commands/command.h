#pragma once

#include "ui/icons.h"

#include <QKeySequence>

#include <vector>

namespace karvon {

/// Everything that the main window offers, in the order of its menus.
enum class Command {
    // Main
    BackUpDatabase,
    ZipDatabase,
    ManageBackups,
    CompactDatabase,
    DeleteDatabase,
    Diagnostics,
    ExportXlsx,
    ExportCsv,
    ExportHtml,
    ExportPdf,
    ImportRefuellings,
    Print,
    Exit,
    // Edit
    NewRecord,
    EditRecord,
    DeleteRecord,
    NewExpense,
    NewIncome,
    NewTrip,
    // Tools
    Settings,
    Vehicles,
    Statistics,
    Filter,
    ShowExpenses,
    Incomes,
    ExpenseCategories,
    IncomeCategories,
    Drivers,
    Contacts,
    Companies,
    Notes,
    CompanyCategories,
    Positions,
    ShowMaintenance,
    ShowLogbook,
    TyreChanges,
    OdometerExchanges,
    PetrolStations,
    Fuels,
    LoyaltyPoints,
    LicenceGroups,
    CheckDeadlines,
    CheckFleetDeadlines,
    CheckTankVolume,
    CheckSuspiciousRefuellings,
    TakeOverDatabase,
    FindDatabase,
    // Utilities
    TripCosts,
    AlcoholSheet,
    AccidentRecord,
    FirstAidCard,
    BrowseExports,
    BrowseBackups,
    BrowseDatabase,
    BrowseTemplates,
    // Logbook
    ReconstructionWizard,
    ReconstructionBatches,
    ValidateLogbook,
    ImportFuelCard,
    TaxPack,
    AllowanceRates,
    // Extra
    CompareVehicles,
    CompareDrivers,
    // Tool bars
    ResetToolBars,
    ToggleMainBar,
    ToggleEditBar,
    ToggleToolsBar,
    ToggleExportBar,
    ToggleYearBar,
    ToggleMonthBar,
    // Help
    Help,
    ProductSite,
    WriteToAuthor,
    CheckUpdates,
    About,
    // In no menu
    BulkEdit,
    FilterButton,   ///< Opens the filter, or clears the one in force.
    DeadlineButton, ///< `CheckDeadlines`, or with Shift `CheckFleetDeadlines`.
    AnomalyCheck,   ///< The logbook's switch; its action is checkable.
    AllNotes,       ///< The dashboard's bell: the notes of every vehicle.
};

struct CommandInfo {
    Command id;
    const char* name; ///< The object name of its action.
    QString text;
    IconName icon;
    QString hint; ///< The text when empty.
    QKeySequence shortcut;
};

/// Every command, in the present language.
std::vector<CommandInfo> CommandTable();

} // namespace karvon
