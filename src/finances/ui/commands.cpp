/*
 * Carries out the commands on expenses and incomes, with `isExpense()` choosing the editor,
 * queries and texts. Work on the database or in a dialog mostly runs inside `Guarded`, which
 * reports a failure and returns an empty result. A caller therefore sees cancelling, refusal and
 * failure alike, and should refresh only when it gets a value. Expenses also need `prepareSchema`
 * to succeed before their records are read or written.
 */
#include "finances/ui/commands.h"

#include "finances/ui/expense_editor.h"
#include "finances/ui/filter_dialog.h"
#include "finances/ui/import_dialog.h"
#include "finances/ui/income_editor.h"
#include "registers/ui/register_windows.h"
#include "ui/guard.h"
#include "ui/prompts.h"
#include "ui/refusal.h"

namespace karvon {
namespace {

constexpr TextKey LoadFailure = lng::Dialogs("CantObtainData");

/// The command's result, or an empty one after its failure was reported.
template <typename Command>
auto Guarded(QWidget* parent, const QString& context, Command command) {
    // If the command fails, the assignment below never happens and this empty value is returned.
    // The command's result type must therefore have a default that means "nothing done".
    decltype(command()) result{};
    RunGuarded(parent, context, [&] { result = command(); });
    return result;
}

/// The id of what the editor stored.
template <typename Editor, typename Record>
std::optional<int> RunEditor(QWidget* parent, db::Connection& db, const std::optional<Record>& record) {
    // A record that no longer exists opens no editor and counts as nothing stored.
    if (!record)
        return std::nullopt;
    Editor editor(parent, db, *record);
    return RunModal(editor) ? std::optional(editor.recordId()) : std::nullopt;
}

/// The repairs' links go with the expense, so a stray Enter must not agree.
bool ConfirmExpenseDeletion(QWidget* parent) {
    return ConfirmDeletion(parent, lng::Dialogs("dlgExpRepairConnQuestion"));
}

} // namespace

std::optional<int> FinanceCommands::create(int vehicleId, const RecordSeed& seed) const {
    // The return type is spelled out because the branches return `std::nullopt` and an optional,
    // from which none can be deduced.
    return Guarded(parent_, LoadFailure, [&]() -> std::optional<int> {
        // The order matters: after a failed preparation, which was already reported, no second
        // message about categories appears.
        if (!prepareSchema() || !requireCategory())
            return std::nullopt;
        if (isExpense())
            return RunEditor<TfmVydajeEdit, Expense>(parent_, db_, db::Read(db_, DraftExpense, vehicleId, seed));
        // `DraftIncome` returns a plain `Income`, from which the optional's type cannot be
        // deduced, so it is named here. The loaders in `edit` return an optional and need only the
        // editor.
        return RunEditor<TfmPrijmyEdit, Income>(parent_, db_, db::Read(db_, DraftIncome, vehicleId, seed));
    });
}

bool FinanceCommands::requireCategory() const {
    if (!db::Read(db_, LoadCategories, kind_).empty())
        return true;
    const TextKey text = isExpense() ? lng::Dialogs("dlgExpNoCategory") : lng::Dialogs("dlgIncNoCategory");
    ShowWarning(parent_, text.format(lng::Buttons("ManageCtg").text()));
    return false;
}

bool FinanceCommands::edit(int id) const {
    const auto run = [&] {
        return isExpense() ? RunEditor<TfmVydajeEdit>(parent_, db_, db::Read(db_, LoadExpense, id))
                           : RunEditor<TfmPrijmyEdit>(parent_, db_, db::Read(db_, LoadIncome, id));
    };
    // An id of 0, as `FocusedId` gives on a heading, ends here before anything is prepared or
    // shown.
    return id > 0 && prepareSchema() && Guarded(parent_, LoadFailure, run).has_value();
}

std::optional<DataChange> FinanceCommands::remove(int id) const {
    if (id <= 0 || !prepareSchema())
        return std::nullopt;
    return Guarded(parent_, lng::Dialogs("CantDelRecord"),
                   [&] { return isExpense() ? removeExpense(id) : removeIncome(id); });
}

std::optional<DataChange> FinanceCommands::remove(const std::vector<int>& ids) const {
    // A single record takes the path that can ask about its whole series. An empty selection
    // becomes the id 0, which that path turns down.
    if (ids.size() < 2)
        return remove(ids.empty() ? 0 : ids.front());
    // Deleting several records at once exists for expenses only.
    if (!isExpense() || !prepareSchema())
        return std::nullopt;
    return Guarded(parent_, lng::Dialogs("CantDelRecord"), [&] { return removeExpenses(ids); });
}

DataChange FinanceCommands::changeOf(int vehicleId, int id) const {
    // Incomes have no change of their own kind.
    return isExpense() ? DataChange::expenses(vehicleId, db::Read(db_, SeriesIds, id)) : DataChange();
}

std::optional<DataChange> FinanceCommands::removeExpense(int id) const {
    const std::optional<Expense> expense = db::Read(db_, LoadExpense, id);
    // Dereferences `expense`, so it may be called only once the record is known to exist; the
    // condition below tests that first.
    const auto isLocked = [&](SeriesScope scope) {
        return Refused(parent_, db::Read(db_, CheckStoredDates, *expense, scope));
    };
    if (!expense || !ConfirmExpenseDeletion(parent_) || isLocked(SeriesScope::ThisRecord))
        return std::nullopt;
    const auto scope = AskSeriesScope(parent_, *expense, lng::Dialogs("dlgExpRecurrentDelAllQuestion"));
    // The first check covered this record alone. A wider scope can reach dates that are locked, so
    // it is checked again before anything is deleted.
    if (!scope || isLocked(*scope))
        return std::nullopt;
    // Read before the rows are gone; for one row of a series this names the rest too, which costs only a re-read.
    DataChange change = changeOf(expense->vehicleId, id);
    db::Write(db_, DeleteExpense, *expense, *scope);
    return change;
}

std::optional<DataChange> FinanceCommands::removeExpenses(const std::vector<int>& ids) const {
    if (!ConfirmDeletion(parent_, lng::Dialogs("dlgExpRepairConnQuestionMany").format(ids.size())))
        return std::nullopt;
    std::vector<Expense> expenses;
    DataChange change;
    // Checks all records before deleting any: if the third of five is refused, the first two are
    // still there. Records that have vanished meanwhile are skipped.
    for (const int id : ids) {
        const std::optional<Expense> expense = db::Read(db_, LoadExpense, id);
        if (!expense)
            continue;
        if (Refused(parent_, db::Read(db_, CheckStoredDates, *expense, SeriesScope::ThisRecord)))
            return std::nullopt;
        const DataChange reached = changeOf(expense->vehicleId, id);
        change.records = reached.records;
        change.vehicleId = reached.vehicleId;
        // The ids are appended without removing repeats, so two selected rows of one series bring
        // in its ids twice.
        change.ids.insert(change.ids.end(), reached.ids.begin(), reached.ids.end());
        expenses.push_back(*expense);
    }
    // One transaction holds all the deletions, and each takes only the selected row, never the
    // rest of its series.
    db::Write(db_, [&](db::Transaction& tx) {
        for (const Expense& expense : expenses)
            DeleteExpense(tx, expense, SeriesScope::ThisRecord);
    });
    return change;
}

std::optional<DataChange> FinanceCommands::removeIncome(int id) const {
    if (!ConfirmDeletion(parent_))
        return std::nullopt;
    db::Write(db_, DeleteIncome, id);
    // The change names no records, but the optional holds a value, which tells the caller that the
    // income was deleted.
    return DataChange();
}

std::optional<DataChange> FinanceCommands::importCsv(int vehicleId) const {
    return Guarded(parent_, LoadFailure, [&]() -> std::optional<DataChange> {
        TfmFinanceCsvImport dialog(parent_, db_, kind_, vehicleId);
        return RunModal(dialog) ? std::optional(dialog.change()) : std::nullopt;
    });
}

void FinanceCommands::manageCategories() const {
    ManageCodeList(parent_, db_, isExpense() ? CodeListKind::ExpenseCategories : CodeListKind::IncomeCategories);
}

std::optional<TVydajeFiltrParams> FinanceCommands::askFilter(const FinanceQuery& current) const {
    // Cancelling gives no value, while confirming an empty dialog gives a filter that restricts
    // nothing; only the latter clears the current filter.
    return Guarded(parent_, LoadFailure, [&] {
        TfmFiltrVydaje dialog(parent_, current, db::Read(db_, LoadCategories, kind_));
        return RunModal(dialog) ? std::optional(dialog.filter()) : std::nullopt;
    });
}

bool FinanceCommands::prepareSchema() const {
    // Incomes need no preparation and succeed at once. For expenses a failure is reported here, so
    // callers just stop.
    return !isExpense() || RunGuarded(parent_, lng::Dialogs("CantSaveData"), [this] { EnsureAttachmentColumns(db_); });
}

} // namespace karvon
