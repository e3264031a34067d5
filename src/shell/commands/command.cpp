#include "shell/commands/command.h"

#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"

namespace karvon {
namespace {

QString Qualified(const QString& text, const QString& qualifier) {
    return text + " (" + qualifier + ')';
}

} // namespace

std::vector<CommandInfo> CommandTable() {
    using enum Command;
    const QString deadlines = lng::MenuTools("CheckUpcomingDeadline");
    const QString ownDeadlines = Qualified(deadlines, lng::Other("CurrVehicle"));
    const QString suspicious =
        Qualified(lng::MenuTools("CheckSuspRefuelings"), QString::number(settings::SuspiciousDeviation.get()) + '%');
    return {
        {BackUpDatabase, "mmVytvoritZalohu", lng::MenuMain("BackupDB"), {"database-backup"}},
        {ZipDatabase, "mmZabalitDB", lng::MenuMain("CompressDB"), {"archive-insert"}},
        {ManageBackups, "mmSpravaZaloh", lng::MenuMain("BackupManagement"), icons::History},
        {CompactDatabase, "mmUdrzbaDB", lng::MenuMain("DBMaintenance"), icons::Database},
        {DeleteDatabase, "mmSmazatDB", lng::MenuMain("DeleteDB"), {"database-delete"}},
        {Diagnostics, "mmDiag", lng::MenuMain("Diagnostics"), {"tools-report-bug"}},
        {ExportXlsx, "mmExportExcel", lng::MenuMain("Excel"), icons::Spreadsheet, lng::Hints("ExportExcel")},
        {ExportCsv, "mmExportCSV", lng::MenuMain("ExportCSV"), icons::Csv, lng::Hints("ExportCSV")},
        {ExportHtml, "mmExportHTML", lng::MenuMain("HTML"), icons::Html, lng::Hints("ExportHTML")},
        {ExportPdf, "mmExportPDF", lng::MenuMain("PDF"), icons::Pdf, lng::Hints("ExportPDF")},
        {ImportRefuellings, "mmImportCSV", lng::MenuMain("ImportCSV"), icons::Csv},
        {Print, "mmTisk", lng::MenuMain("Print"), icons::Print, lng::Hints("PrintRefuelings")},
        {Exit, "mmKonec", lng::MenuMain("Exit"), icons::Exit, lng::Hints("ExitProg")},

        {NewRecord, "mmNovyZaznam", lng::MenuEdit("NewRecord"), icons::Add, lng::Hints("NewRecord"), Qt::Key_Insert},
        {EditRecord, "mmUpravitZaznam", lng::MenuEdit("EditRecord"), icons::Edit, lng::Hints("EditRecord"), Qt::Key_F2},
        {DeleteRecord, "mmSmazatZaznam", lng::MenuEdit("DeleteRecord"), icons::Delete, lng::Hints("DelRecord"),
         Qt::Key_Delete},
        {NewExpense, "mmNovyVydaj", lng::MenuEdit("NewExpenditure"), icons::Expenses},
        {NewIncome, "mmNovyPrijem", lng::MenuEdit("NewIncome"), icons::Incomes},
        {NewTrip, "mmNovaJizda", lng::MenuEdit("NewTrip"), icons::Route},

        {Settings, "mmNastaveni", lng::MenuTools("Settings"), icons::Settings, lng::Hints("ProgSettings")},
        {Vehicles, "mmSpravaVozidel", lng::MenuTools("VehiclesManagement"), icons::Vehicle, lng::Hints("VehiclesMan")},
        {Statistics,
         "mmStatistiky",
         lng::MenuTools("Statistics"),
         {"office-chart-bar"},
         lng::Hints("Stats"),
         Qt::Key_F3},
        {Filter, "mmFiltr", lng::MenuTools("Filter"), icons::Filter, {}, Qt::Key_F4},
        {ShowExpenses, "mmVydaje", lng::MenuTools("Expenditures"), icons::Expenses, lng::Hints("Expenditures"),
         Qt::Key_F9},
        {Incomes, "mmPrijmy", lng::MenuTools("Incomes"), icons::Incomes, lng::Hints("Incomes"), Qt::Key_F10},
        {ExpenseCategories, "mmKatVydaju", lng::MenuTools("ExpCategories"), {"tag"}, {}, Qt::SHIFT | Qt::Key_F9},
        {IncomeCategories, "mmKatPrijmu", lng::MenuTools("IncCategories"), {"tag"}, {}, Qt::SHIFT | Qt::Key_F10},
        {Drivers, "mmRidici", lng::MenuTools("Drivers"), {"vehicle-other"}},
        {Contacts, "mmKontakty", lng::MenuTools("Contacts"), {"im-user"}, lng::Other("Contacts"), Qt::Key_F8},
        {Companies, "mmFirmy", lng::MenuTools("Companies"), icons::Company},
        {Notes, "mmPoznamky", lng::MenuTools("Notes"), {"view-pim-notes"}, lng::Hints("Notes")},
        {CompanyCategories, "mmKategorieFirem", lng::MenuTools("CompaniesCategories"), {"tag"}},
        {Positions, "mmPozice", lng::MenuTools("WorkPositions"), {"position"}},
        {ShowMaintenance, "mmUdrzba", lng::MenuTools("VehicleMaintenance"), icons::Maintenance,
         lng::Hints("VehicleMnt"), Qt::Key_F6},
        {ShowLogbook, "mmKnihaJizd", lng::MenuTools("RideBook"), icons::Logbook, lng::Hints("RideBook"), Qt::Key_F7},
        {TyreChanges, "mmVymenaPneu", lng::MenuTools("TyreChange"), icons::Tyre},
        {OdometerExchanges, "mmVymenaTacho", lng::MenuTools("OdoReplacement"), icons::Odometer},
        {PetrolStations, "mmPumpy", lng::MenuTools("PetrolStations"), icons::Fuel},
        {Fuels, "mmPaliva", lng::MenuTools("Fuels"), {"fuel-drop"}},
        {LoyaltyPoints, "mmVernostniBody", lng::MenuTools("FidelityPoints"), {"favorite"}},
        {LicenceGroups, "mmSkupinyRO", lng::MenuTools("DLGroups"), icons::Licence},
        {CheckDeadlines, "mmOveritUdrzbuTotoVozidlo", ownDeadlines, icons::Deadline},
        {CheckFleetDeadlines, "mmOveritUdrzbu", Qualified(deadlines, lng::Other("AllVehicles")), icons::Deadline},
        {CheckTankVolume, "mmKontrolaChybnychTankovani", lng::MenuTools("CheckWrongFuelings"), {"fuel-drop"}},
        {CheckSuspiciousRefuellings, "mmKontrolaPodezrelychTankovani", suspicious, icons::Fuel},
        {TakeOverDatabase, "mmPrevzitDBDir", lng::MenuTools("GetDBFromDir"), {"database-connect"}},
        {FindDatabase, "mmHledatDB", lng::MenuTools("SearchDBandBackup"), {"database-search"}},

        {TripCosts, "mmNakladyNaCestu", lng::MenuUtilities("CalcTripCosts"), icons::Calculator},
        {AlcoholSheet, "mmAlkoholmetrExcel", lng::MenuUtilities("AlcoholmeterExcel"), {"alcohol"}},
        {AccidentRecord, "mmZaznamNehodyPDF", lng::MenuUtilities("AccidentRecord"), icons::Pdf},
        {FirstAidCard, "mmPrvniPomocPDF", lng::MenuUtilities("FirstAid"), icons::FirstAid},
        {BrowseExports, "mmProchazetExportDir", lng::MenuUtilities("BrowseExportDir"), icons::Export},
        {BrowseBackups, "mmProchazetZalohyDir", lng::MenuUtilities("BrowseBackupDir"), {"database-backup"}},
        {BrowseDatabase, "mmProchazetDBDir", lng::MenuUtilities("BrowseDBDir"), icons::Database},
        {BrowseTemplates, "mmProchazetSablonyUDir", lng::MenuUtilities("BrowseMaintTemplatesDir"), icons::Maintenance},

        {ReconstructionWizard,
         "mmPruvodceRekonstrukciKJ",
         lng::MenuTools("LogbookReconstructionWizard"),
         {"tools-wizard"}},
        {ReconstructionBatches, "mmSpravaDavekKJ", lng::MenuTools("LogbookReconstructionBatches"), icons::List},
        {ValidateLogbook, "mmKontrolaKnihyJizd", lng::MenuTools("LogbookValidation"), icons::Inspection},
        {ImportFuelCard, "mmImportPalivoveKarty", lng::MenuTools("ImportFuelCardCSV"), {"fuel-card"}},
        {TaxPack, "mmVystupyFU", lng::MenuTools("dlgTaxMenuExport"), {"view-bank"}},
        {AllowanceRates, "mmSazbyNahrad", lng::MenuTools("dlgRatesEditTitle"), {"view-currency-list"}},

        {CompareVehicles, "mmPorovnaniVozidel", lng::Dialogs("dlgStatVehicleComparison"), icons::Vehicle},
        {CompareDrivers, "mmPorovnaniRidicu", lng::Dialogs("dlgStatDriverComparison"), {"group"}},

        {ResetToolBars, "mmResetPanely", lng::MenuToolbars("ResetSettings"), {"edit-reset"}},
        {ToggleMainBar, "mmHlavniPanel", lng::MenuToolbars("Main")},
        {ToggleEditBar, "mmUpravyPanel", lng::MenuToolbars("Edit")},
        {ToggleToolsBar, "mmNastrojePanel", lng::MenuToolbars("Tools")},
        {ToggleExportBar, "mmExportPanel", lng::MenuToolbars("Export")},
        {ToggleYearBar, "mmRokPanel", lng::MenuToolbars("Year")},
        {ToggleMonthBar, "mmMesicPanel", lng::MenuToolbars("Month")},

        {Help, "mmOtevritNapovedu", lng::MenuHelp("Help"), icons::Help, {}, Qt::Key_F1},
        {ProductSite, "mmKVInternet", lng::MenuHelp("KVonInternet"), {"globe"}},
        {WriteToAuthor, "mmNapsatAutorovi", lng::MenuHelp("WriteToAuthor"), {"mail-send"}},
        {CheckUpdates, "mmAktualizace", lng::MenuHelp("CheckUpdates"), icons::Refresh},
        {About, "mmOProgramu", lng::MenuHelp("About"), {"help-about"}},

        {BulkEdit, "HromadneUpravitZaznam", lng::MenuEdit("BulkEditRecords"), icons::Edit},
        {FilterButton, "btnFiltr", lng::Hints("FilterRecs"), icons::Filter},
        {DeadlineButton, "btnTerminy", ownDeadlines, icons::Deadline},
        {AnomalyCheck, "btnAnomalieJizdy", lng::Hints("OdoContinuityCheck"), icons::Odometer},
        {AllNotes, "allNotes", lng::Dialogs("dlgNoteCaption"), {"notifications"}},
    };
}

} // namespace karvon
