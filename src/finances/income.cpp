/*
 * Reads, drafts and stores single incomes in the `prijmy` table, within the caller's transaction.
 * A draft has the id 0, and that id is what later makes `SaveIncome` insert a row instead of
 * updating one. Saving does not check the amount, so `CheckIncome` has to be called first.
 */
#include "finances/income.h"

#include "finances/finance_list.h"
#include "foundation/common/clock.h"
#include "foundation/common/numbers.h"
#include "foundation/lang/texts.h"

namespace karvon {

std::optional<Income> LoadIncome(db::Transaction& tx, int id) {
    const auto read = [id](const db::Row& row) {
        return Income{
            id, row.integer("aid"), row.date("datum"), row.text("popis"), row.integer("typ"), row.real("cena")};
    };
    return tx.first("SELECT aid, datum, popis, typ, cena FROM prijmy WHERE id = :id", {{"id", id}}, read);
}

Income DraftIncome(db::Transaction& tx, int vehicleId, const RecordSeed& seed) {
    // A model without a category is not copied at all, not even its description or amount; the
    // draft then starts empty with the seed's category or the first one. A copy is dated today,
    // not on the model's day.
    if (const std::optional<Income> model = LoadIncome(tx, seed.copyOfId); model && model->categoryId > 0)
        return {0, vehicleId, Today(), model->description, model->categoryId, model->amount};
    return {.vehicleId = vehicleId, .date = Today(), .categoryId = StartingCategory(tx, FinanceKind::Incomes, seed)};
}

std::optional<Problem> CheckIncome(const Income& income) {
    return CheckFinanceAmount(income.amount, lng::Dialogs("dlgIEAmount"));
}

int SaveIncome(db::Transaction& tx, const Income& income) {
    // No category is stored as null, since 0 is not the id of a category.
    const db::Parameters columns{{"aid", income.vehicleId},
                                 {"datum", income.date},
                                 {"popis", income.description},
                                 {"typ", db::IdOrNull(income.categoryId)},
                                 {"cena", income.amount}};
    if (income.id <= 0)
        return tx.insert("prijmy", columns);
    tx.update("prijmy", income.id, columns);
    return income.id;
}

void DeleteIncome(db::Transaction& tx, int id) {
    tx.remove("prijmy", id);
}

} // namespace karvon
