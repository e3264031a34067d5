/*
 * Binds expenses to a page of the main window and incomes to a modal window of their own. A new
 * income refreshes the window if one was created, while the income list is handed the selection
 * itself.
 */
#include "finances/ui/expenses_page.h"
#include "finances/ui/incomes_window.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "ui/prompts.h"

namespace karvon {

void BindFinances(TfmMain& window) {
    auto* page = window.addPage<TfraVydaje>(PageId::Expenses);
    window.bindForVehicle(Command::NewExpense, [page](const SelectedVehicle&) {
        // The command does not show the page first, so the page must load its data before it can
        // create a record.
        page->ensureLoaded();
        page->createRecord();
    });
    window.bindTimeline(EventKind::Expense, [page](int id) { page->editExpense(id); });

    window.bindForVehicle(Command::NewIncome, [&window](const SelectedVehicle& vehicle) {
        if (FinanceCommands(&window, window.db(), FinanceKind::Incomes).create(vehicle.id))
            window.selection().notifyDataChanged();
    });
    window.bindForVehicle(Command::Incomes, [&window](const SelectedVehicle&) {
        TfmPrijmy incomes(&window, window.db(), window.selection());
        RunModal(incomes);
    });
    // The id is not used: an income on the timeline opens the whole list through the Incomes
    // command.
    window.bindTimeline(EventKind::Income, [&window](int) { window.commands().run(Command::Incomes); });
}

} // namespace karvon
