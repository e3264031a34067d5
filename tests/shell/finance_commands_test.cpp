/*
 * Enters expenses and incomes through the window's commands and their modal editors, and checks
 * that the summary of the expenses page follows.
 */
#include "finances/ui/incomes_window.h"
#include "shell/shell_test.h"

namespace karvon::test {
namespace {

using FinanceCommandsTest = ShellTest;

TEST_F(FinanceCommandsTest, NewRecordsReachTheBalanceOfTheExpensesPage) {
    addVehicle();
    start();
    // The editor's handler is prepared before open() runs, so enter() can also wrap a click made
    // inside another window.
    const auto enter = [&](const QString& amount, const std::function<void()>& open) {
        user_.willUse<QDialog>([&](QDialog& editor) {
            Type(editor, "ledCena", amount);
            Click(editor, "btOk");
        });
        open();
    };
    enter("300", [&] { run(Command::NewExpense); });
    run(Command::ShowExpenses);
    enter("500", [&] { run(Command::NewIncome); });
    user_.willUse<TfmPrijmy>([&](TfmPrijmy& incomes) { enter("50", [&] { Click(incomes, "btPridat"); }); });
    run(Command::Incomes);
    Settle();

    Snapshot(*window_, "main-expenses");
    // 500 + 50 - 300 = 250, so all three records count.
    EXPECT_TRUE(window_->page(PageId::Expenses)->status().summary.endsWith("250,00\u00a0Kč"));
    EXPECT_TRUE(isEnabled(Command::ExportPdf));
}

} // namespace
} // namespace karvon::test
