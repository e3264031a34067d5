/*
 * Builds the table that describes the program's commands: for each one a fixed string, a
 * translated text and, where given, an icon, a hint and a shortcut. What a command does is not
 * part of the table; the Bind functions attach handlers to the same Command values through the
 * window. A few texts are put together before the table because they carry a qualifier or serve
 * two rows. The table is made anew on each call, so its texts reflect the language and settings of
 * that moment.
 */
#include "shell/commands/command.h"

#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

// Puts the qualifier in brackets after the text, with one space between: "Check" and "20%" give
// "Check (20%)". An empty qualifier is not treated specially and would leave an empty pair of
// brackets.
QString Qualified(const QString& text, const QString& qualifier) {
    return text + " (" + qualifier + ')';
}

} // namespace

// Returns the rows by value, as a snapshot. A later change of language or of the suspicious
// deviation setting does not reach a table already returned; the function has to be called again
// to get the new texts. The language texts must therefore be loaded before the call. The using
// enum line lets the rows name commands without a prefix, so inside this function a plain name
// such as Settings or Filter means the command, while settings in lower case is the namespace the
// deviation is read from.
std::vector<CommandInfo> CommandTable() {
    using enum Command;
    // Serves as the base for the text below and does not appear in the table unqualified. The
    // fleet check has a language text of its own, so a change to this one leaves that row as it
    // is.
    const QString deadlines = lng::MenuTools("CheckUpcomingDeadline").menuText();
    // Two rows use this text, CheckDeadlines and DeadlineButton, so both read the same. The
    // qualifier says that the check concerns the current vehicle, which sets it apart from
    // CheckFleetDeadlines with its similar purpose and the same icon.
    const QString ownDeadlines = Qualified(deadlines, lng::Other("CurrVehicle"));
    // Shows the user the limit the check is named for: with a deviation setting of 20, the menu
    // text is followed by "(20%)". The number is read here, once per call, so the text keeps the
    // old percentage after the setting changes until the table is built again.
    const QString suspicious = Qualified(lng::MenuTools("CheckSuspRefuelings").menuText(),
                                         QString::number(settings::SuspiciousDeviation.get()) + '%');
    // The values of a row go by position: command, fixed string, text, icon, hint, shortcut.
    // Trailing ones may be left out, as in the tool bar rows, which stop after the text. A row
    // with a shortcut but no hint needs {} in the hint's place, as Filter has before F4; without
    // it the key would land in the wrong position. No two rows here share a shortcut, and a new
    // one should keep to that, because Qt treats a key claimed by two active actions as ambiguous.
    // Shift with F9 or F10 opens the categories belonging to the list on the plain key.
    return {
        {BackUpDatabase, "mmVytvoritZalohu", lng::MenuMain("BackupDB").menuText(), {"database-backup"}},
        {ZipDatabase, "mmZabalitDB", lng::MenuMain("CompressDB").menuText(), {"archive-insert"}},
        {ManageBackups, "mmSpravaZaloh", lng::MenuMain("BackupManagement").menuText(), icons::History},
        {CompactDatabase, "mmUdrzbaDB", lng::MenuMain("DBMaintenance").menuText(), icons::Database},
        {DeleteDatabase, "mmSmazatDB", lng::MenuMain("DeleteDB").menuText(), {"database-delete"}},
        {Diagnostics, "mmDiag", lng::MenuMain("Diagnostics").menuText(), {"tools-report-bug"}},
        {ExportXlsx, "mmExportExcel", lng::MenuMain("Excel").menuText(), icons::Spreadsheet, lng::Hints("ExportExcel")},
        {ExportCsv, "mmExportCSV", lng::MenuMain("ExportCSV").menuText(), icons::Csv, lng::Hints("ExportCSV")},
        {ExportHtml, "mmExportHTML", lng::MenuMain("HTML").menuText(), icons::Html, lng::Hints("ExportHTML")},
        {ExportPdf, "mmExportPDF", lng::MenuMain("PDF").menuText(), icons::Pdf, lng::Hints("ExportPDF")},
        {ImportRefuellings, "mmImportCSV", lng::MenuMain("ImportCSV").menuText(), icons::Csv},
        {Print, "mmTisk", lng::MenuMain("Print").menuText(), icons::Print, lng::Hints("PrintRefuelings")},
        {Exit, "mmKonec", lng::MenuMain("Exit").menuText(), icons::Exit, lng::Hints("ExitProg")},

        {NewRecord, "mmNovyZaznam", lng::MenuEdit("NewRecord").menuText(), icons::Add, lng::Hints("NewRecord"),
         Qt::Key_Insert},
        {EditRecord, "mmUpravitZaznam", lng::MenuEdit("EditRecord").menuText(), icons::Edit, lng::Hints("EditRecord"),
         Qt::Key_F2},
        {DeleteRecord, "mmSmazatZaznam", lng::MenuEdit("DeleteRecord").menuText(), icons::Delete,
         lng::Hints("DelRecord"), Qt::Key_Delete},
        {NewExpense, "mmNovyVydaj", lng::MenuEdit("NewExpenditure").menuText(), icons::Expenses},
        {NewIncome, "mmNovyPrijem", lng::MenuEdit("NewIncome").menuText(), icons::Incomes},
        {NewTrip, "mmNovaJizda", lng::MenuEdit("NewTrip").menuText(), icons::Route},

        {Settings, "mmNastaveni", lng::MenuTools("Settings").menuText(), icons::Settings, lng::Hints("ProgSettings")},
        {Vehicles, "mmSpravaVozidel", lng::MenuTools("VehiclesManagement").menuText(), icons::Vehicle,
         lng::Hints("VehiclesMan")},
        {Statistics,
         "mmStatistiky",
         lng::MenuTools("Statistics").menuText(),
         {"office-chart-bar"},
         lng::Hints("Stats"),
         Qt::Key_F3},
        {Filter, "mmFiltr", lng::MenuTools("Filter").menuText(), icons::Filter, {}, Qt::Key_F4},
        {ShowExpenses, "mmVydaje", lng::MenuTools("Expenditures").menuText(), icons::Expenses,
         lng::Hints("Expenditures"), Qt::Key_F9},
        {Incomes, "mmPrijmy", lng::MenuTools("Incomes").menuText(), icons::Incomes, lng::Hints("Incomes"), Qt::Key_F10},
        {ExpenseCategories,
         "mmKatVydaju",
         lng::MenuTools("ExpCategories").menuText(),
         {"tag"},
         {},
         Qt::SHIFT | Qt::Key_F9},
        {IncomeCategories,
         "mmKatPrijmu",
         lng::MenuTools("IncCategories").menuText(),
         {"tag"},
         {},
         Qt::SHIFT | Qt::Key_F10},
        {Drivers, "mmRidici", lng::MenuTools("Drivers").menuText(), {"vehicle-other"}},
        {Contacts,
         "mmKontakty",
         lng::MenuTools("Contacts").menuText(),
         {"im-user"},
         lng::Other("Contacts"),
         Qt::Key_F8},
        {Companies, "mmFirmy", lng::MenuTools("Companies").menuText(), icons::Company},
        {Notes, "mmPoznamky", lng::MenuTools("Notes").menuText(), {"view-pim-notes"}, lng::Hints("Notes")},
        {CompanyCategories, "mmKategorieFirem", lng::MenuTools("CompaniesCategories").menuText(), {"tag"}},
        {Positions, "mmPozice", lng::MenuTools("WorkPositions").menuText(), {"position"}},
        {ShowMaintenance, "mmUdrzba", lng::MenuTools("VehicleMaintenance").menuText(), icons::Maintenance,
         lng::Hints("VehicleMnt"), Qt::Key_F6},
        {ShowLogbook, "mmKnihaJizd", lng::MenuTools("RideBook").menuText(), icons::Logbook, lng::Hints("RideBook"),
         Qt::Key_F7},
        {TyreChanges, "mmVymenaPneu", lng::MenuTools("TyreChange").menuText(), icons::Tyre},
        {OdometerExchanges, "mmVymenaTacho", lng::MenuTools("OdoReplacement").menuText(), icons::Odometer},
        {PetrolStations, "mmPumpy", lng::MenuTools("PetrolStations").menuText(), icons::Fuel},
        {Fuels, "mmPaliva", lng::MenuTools("Fuels").menuText(), {"fuel-drop"}},
        {LoyaltyPoints, "mmVernostniBody", lng::MenuTools("FidelityPoints").menuText(), {"favorite"}},
        {LicenceGroups, "mmSkupinyRO", lng::MenuTools("DLGroups").menuText(), icons::Licence},
        {CheckDeadlines, "mmOveritUdrzbuTotoVozidlo", ownDeadlines, icons::Deadline},
        {CheckFleetDeadlines, "mmOveritUdrzbu", lng::MenuTools("CheckFleetDeadlines").menuText(), icons::Deadline},
        {CheckTankVolume,
         "mmKontrolaChybnychTankovani",
         lng::MenuTools("CheckWrongFuelings").menuText(),
         {"fuel-drop"}},
        {CheckSuspiciousRefuellings, "mmKontrolaPodezrelychTankovani", suspicious, icons::Fuel},
        {TakeOverDatabase, "mmPrevzitDBDir", lng::MenuTools("GetDBFromDir").menuText(), {"database-connect"}},
        {FindDatabase, "mmHledatDB", lng::MenuTools("SearchDBandBackup").menuText(), {"database-search"}},

        {TripCosts, "mmNakladyNaCestu", lng::MenuUtilities("CalcTripCosts").menuText(), icons::Calculator},
        {AlcoholSheet, "mmAlkoholmetrExcel", lng::MenuUtilities("AlcoholmeterExcel").menuText(), {"alcohol"}},
        {AccidentRecord, "mmZaznamNehodyPDF", lng::MenuUtilities("AccidentRecord").menuText(), icons::Pdf},
        {FirstAidCard, "mmPrvniPomocPDF", lng::MenuUtilities("FirstAid").menuText(), icons::FirstAid},
        {BrowseExports, "mmProchazetExportDir", lng::MenuUtilities("BrowseExportDir").menuText(), icons::Export},
        {BrowseBackups, "mmProchazetZalohyDir", lng::MenuUtilities("BrowseBackupDir").menuText(), {"database-backup"}},
        {BrowseDatabase, "mmProchazetDBDir", lng::MenuUtilities("BrowseDBDir").menuText(), icons::Database},
        {BrowseTemplates, "mmProchazetSablonyUDir", lng::MenuUtilities("BrowseMaintTemplatesDir").menuText(),
         icons::Maintenance},

        {ReconstructionWizard,
         "mmPruvodceRekonstrukciKJ",
         lng::MenuTools("LogbookReconstructionWizard").menuText(),
         {"tools-wizard"}},
        {ReconstructionBatches, "mmSpravaDavekKJ", lng::MenuTools("LogbookReconstructionBatches").menuText(),
         icons::List},
        {ValidateLogbook, "mmKontrolaKnihyJizd", lng::MenuTools("LogbookValidation").menuText(), icons::Inspection},
        {ImportFuelCard, "mmImportPalivoveKarty", lng::MenuTools("ImportFuelCardCSV").menuText(), {"fuel-card"}},
        {TaxPack, "mmVystupyFU", lng::MenuTools("dlgTaxMenuExport").menuText(), {"view-bank"}},
        {AllowanceRates, "mmSazbyNahrad", lng::MenuTools("dlgRatesEditTitle").menuText(), {"view-currency-list"}},

        {CompareVehicles, "mmPorovnaniVozidel", lng::MenuExtra("VehicleComparison").menuText(), icons::Vehicle},
        {CompareDrivers, "mmPorovnaniRidicu", lng::MenuExtra("DriverComparison").menuText(), {"group"}},

        {ResetToolBars, "mmResetPanely", lng::MenuToolbars("ResetSettings").menuText(), {"edit-reset"}},
        {ToggleMainBar, "mmHlavniPanel", lng::MenuToolbars("Main").menuText()},
        {ToggleEditBar, "mmUpravyPanel", lng::MenuToolbars("Edit").menuText()},
        {ToggleToolsBar, "mmNastrojePanel", lng::MenuToolbars("Tools").menuText()},
        {ToggleExportBar, "mmExportPanel", lng::MenuToolbars("Export").menuText()},
        {ToggleYearBar, "mmRokPanel", lng::MenuToolbars("Year").menuText()},
        {ToggleMonthBar, "mmMesicPanel", lng::MenuToolbars("Month").menuText()},

        {Help, "mmOtevritNapovedu", lng::MenuHelp("Help").menuText(), icons::Help, {}, Qt::Key_F1},
        {ProductSite, "mmKVInternet", lng::MenuHelp("KVonInternet").menuText(), {"globe"}},
        {WriteToAuthor, "mmNapsatAutorovi", lng::MenuHelp("WriteToAuthor").menuText(), {"mail-send"}},
        {CheckUpdates, "mmAktualizace", lng::MenuHelp("CheckUpdates").menuText(), icons::Refresh},
        {About, "mmOProgramu", lng::MenuHelp("About").menuText(), {"help-about"}},

        {BulkEdit, "HromadneUpravitZaznam", lng::MenuEdit("BulkEditRecords").menuText(), icons::Edit},
        {FilterButton, "btnFiltr", lng::Hints("FilterRecs"), icons::Filter},
        {DeadlineButton, "btnTerminy", ownDeadlines, icons::Deadline},
        {AnomalyCheck, "btnAnomalieJizdy", lng::Hints("OdoContinuityCheck"), icons::Odometer},
        {AllNotes, "allNotes", lng::Dialogs("dlgNoteCaption"), {"notifications"}},
    };
}

} // namespace karvon
