/*
 * Times the expenses list, the saving of one expense and the import of a large CSV file. Saving
 * and importing set `useDialog` before they measure, since the dialogs open inside the timed
 * action and are operated from there. Both then check the outcome and throw, so that a refused
 * action does not pass as a fast one.
 */
#include "finances/ui/commands.h"
#include "finances/ui/expenses_page.h"
#include "foundation/common/files.h"
#include "foundation/common/text_format.h"
#include "harness/bench.h"
#include "shell/main_window.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace karvon::bench {
namespace {

constexpr char ImportedTable[] = "vydaje";
// The prefix has to match the descriptions that `Invoices` writes, or the cleanup and the count
// miss the rows.
constexpr char ImportedRows[] = "popis STARTING WITH 'Faktura '";

/// Invoices of the whole fleet, none of which is stored yet.
QByteArray Invoices(const std::vector<QString>& plates, int rows) {
    QString text = "Datum;Popis;Částka;Kategorie;SPZ\r\n";
    for (int i = 0; i < rows; ++i) {
        // The minus binds before `%`, so the dates go back 0 to 364 days and start over: row 366
        // is one day back. `plates` must not be empty.
        text += FormatText("%s;Faktura %d;%d,50;Parkování;%s\r\n", FormatDate(FleetYears.to.addDays(-i % 365)), i,
                           40 + i % 900, plates[i % plates.size()]);
    }
    return text.toUtf8();
}

const Row OpenList("expenses: open the list, all years", {1}, [](Run& run) {
    TfraVydaje page(run.db, run.selection);
    Paint(page);
    run.measure([&] {
        run.selection.notifyDataChanged();
        page.ensureLoaded();
        Paint(page);
    });
});

/// Enters an expense in the editor that the command opens, and times it from OK to the painted window.
void SaveExpense(Run& run, PageId page, Command command) {
    TfmMain window(run.db);
    window.selectVehicle(FirstVehicle);
    window.showPage(page);
    Paint(window);
    run.useDialog = [&](QDialog& editor) {
        editor.findChild<QLineEdit*>("ledCena")->setText("1210");
        // Leaves out the time for opening and filling the editor.
        run.startClock();
        editor.accept();
        if (editor.result() != QDialog::Accepted)
            throw Error("The expense was not saved: " + run.lastMessage());
    };
    run.measure([&] {
        window.commands().run(command);
        Paint(window);
    });
}

// A growth of 3 instead of the default 12, as a save should hardly depend on the rows stored.
const Row Save("expenses: save one, with every refresh", {1, Bar::Unit::F, 3},
               [](Run& run) { SaveExpense(run, PageId::Expenses, Command::NewRecord); });

const Row SaveOnDashboard("expenses: save one on the dashboard, with every refresh", {1, Bar::Unit::F, 3},
                          [](Run& run) { SaveExpense(run, PageId::Dashboard, Command::NewExpense); });

const Row Import("expenses: import 10,000 rows", {25}, [](Run& run) {
    const int rows = 10'000 * run.scale;
    run.fileToOpen = run.path("invoices.csv");
    WriteFile(run.fileToOpen, Invoices(db::Transaction(run.db).column<QString>("SELECT spz FROM auta"), rows));
    run.useDialog = [](QDialog& dialog) {
        dialog.findChild<QPushButton*>("btnVybratSoubor")->click();
        Paint(dialog);
        dialog.findChild<QPushButton*>("btnImportovat")->click();
    };
    // The cleanup runs before each round, so the rows of the last one remain to be counted below.
    run.measure([&] { FinanceCommands(nullptr, run.db, FinanceKind::Expenses).importCsv(FirstVehicle); },
                [&] { RemoveImported(run.db, ImportedTable, ImportedRows); });
    if (db::Transaction(run.db).scalar<int>(
            FormatText("SELECT COUNT(*) FROM %s WHERE %s", ImportedTable, ImportedRows)) != rows)
        throw Error("Not every row was imported.");
});

} // namespace
} // namespace karvon::bench
