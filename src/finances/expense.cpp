/*
 * Loads, checks, inserts, updates and deletes the expenses in the table vydaje, each as a single
 * row or as a series of rows that share an oid. SharedColumns prepares what the rows of a series
 * have in common, VAT split included, and the date is added apart, as it differs from row to row.
 * Updates and deletions reach one row or the whole series through ReachedRows. Neither inserting
 * nor updating runs the checks, so the caller has to do that first. Reads and writes of expenses
 * go through the caller's transaction, which the caller also has to commit.
 */
#include "finances/expense.h"

#include "finances/finance_list.h"
#include "foundation/common/clock.h"
#include "foundation/common/vat.h"
#include "foundation/db/metadata.h"
#include "foundation/lang/common_texts.h"
#include "foundation/vehicle_rules/vehicle_dates.h"

namespace karvon {
namespace {

// The columns of opravy that may point to an expense. DeleteExpense clears each of them, so a new
// link column has to be listed here too.
constexpr const char* RepairLinkColumns[] = {"vid", "vid2", "vid3", "vid4", "vid5"};

// Leaves a missing VAT rate empty and reads no documents. LoadExpense and DraftExpense build on it
// and fill the rate in differently.
std::optional<Expense> LoadAsStored(db::Transaction& tx, int id) {
    const auto read = [id](const db::Row& row) {
        return Expense{.id = id,
                       .vehicleId = row.integer("aid"),
                       .date = row.date("datum"),
                       .description = row.text("popis"),
                       .categoryId = row.integer("typ"),
                       .gross = row.real("cena"),
                       .net = row.optional<double>("cena_bez_dph"),
                       .vatRate = row.optional<int>("sazba_dph"),
                       .lifetime = row.optional<int>("zivotnost"),
                       .lifetimeUnit = row.get<LifetimeUnit>("zivotnost_jednotky"),
                       .seriesId = row.integer("oid")};
    };
    return tx.first("SELECT aid, datum, popis, typ, cena, cena_bez_dph, sazba_dph, zivotnost, zivotnost_jednotky, oid "
                    "FROM vydaje WHERE id = :id",
                    {{"id", id}}, read);
}

QDate NextDate(QDate date, Recurrence kind) {
    switch (kind) {
    case Recurrence::Daily:
        return date.addDays(1);
    case Recurrence::Weekly:
        return date.addDays(7);
    case Recurrence::Every14Days:
        return date.addDays(14);
    case Recurrence::Monthly:
        return date.addMonths(1);
    case Recurrence::Yearly:
        // Leaves for the last return, so any value outside the list also moves on by a year and
        // SeriesDates cannot loop on one date.
        break;
    }
    return date.addYears(1);
}

/// The columns in which all rows of a series agree.
db::Parameters SharedColumns(const ExpenseEntry& entry) {
    const Expense& expense = entry.expense;
    // Amounts left empty count as 0. The columns take the result of the split, not the amounts as
    // entered.
    const TVatSplit split = FillVatSplit(VatPayer(), expense.gross.value_or(0), expense.net.value_or(0),
                                         expense.vatRate.value_or(0), entry.manualSplit);
    return {{"aid", expense.vehicleId},
            {"popis", expense.description},
            {"typ", db::IdOrNull(expense.categoryId)},
            {"cena", split.gross},
            {"cena_bez_dph", split.net},
            {"sazba_dph", split.rate},
            {"zivotnost", expense.lifetime.value_or(0)},
            {"zivotnost_jednotky", expense.lifetimeUnit}};
}

/// Someone who is no VAT payer never sees the split: it follows an amount that they give or change, and the stored
/// split of an amount left as it was stays, as it may come from a year in which they were a payer. Each row of a
/// series is weighed on its own, as one row may have been given another amount.
db::Parameters KeepingStoredSplit(db::Transaction& tx, int id, const Expense& expense, db::Parameters columns) {
    if (VatPayer())
        return columns;
    const std::optional<double> stored = tx.scalar<double>("SELECT cena FROM vydaje WHERE id = :id", {{"id", id}});
    // Compared in rounded form, so 100.001 against a stored 100 is no change. Leaving the two
    // columns out of the update is what keeps their stored values. If the row is not found, all
    // columns stay in.
    if (stored && Round2(*stored) == Round2(expense.gross.value_or(0)))
        std::erase_if(columns, [](const db::Parameter& column) {
            return column.name == "cena_bez_dph" || column.name == "sazba_dph";
        });
    return columns;
}

// Takes a copy, so that one list of shared columns serves every date of a series.
db::Parameters WithDate(db::Parameters columns, QDate date) {
    columns.push_back({"datum", date});
    return columns;
}

/// The stored rows that a command on an expense reaches.
struct ReachedRows {
    // The text begins at FROM, so that the same condition serves a SELECT, a subquery and a
    // DELETE. The column and the key must be chosen alike: oid with the series, id with the single
    // row.
    ReachedRows(const Expense& expense, SeriesScope scope)
        : from(scope == SeriesScope::WholeSeries ? " FROM vydaje WHERE oid = :key" : " FROM vydaje WHERE id = :key"),
          parameters{{"key", scope == SeriesScope::WholeSeries ? expense.seriesId : expense.id}} {}

    std::vector<int> ids(db::Transaction& tx) const { return tx.column<int>("SELECT id" + from, parameters); }

    QString from;
    db::Parameters parameters;
};

} // namespace

void EnsureAttachmentColumns(db::Connection& db) {
    // Remembers the last connection checked, so that the table is not examined on every call. The
    // address alone would not do, as the same object may be opened on another file or anew, hence
    // the path and the generation.
    static std::tuple<const db::Connection*, QString, int> checked;
    const std::tuple<const db::Connection*, QString, int> attachment{&db, db.path(), db.generation()};
    if (attachment == checked)
        return;
    db::AddColumnIfMissing(db, "vydaje", "dokument1", "BLOB SUB_TYPE 0");
    db::AddColumnIfMissing(db, "vydaje", "dokument1_nazev", "VARCHAR(255)");
    db::AddColumnIfMissing(db, "vydaje", "dokument1_popis", "VARCHAR(50)");
    // Set only after all three columns are there. If adding one throws, the next call checks
    // again.
    checked = attachment;
}

std::optional<Expense> LoadExpense(db::Transaction& tx, int id) {
    std::optional<Expense> expense = LoadAsStored(tx, id);
    if (expense) {
        // An expense without a rate takes the one in law on its own date, not today's, and nothing
        // is written back.
        expense->vatRate = expense->vatRate.value_or(StatutoryVatRate(CurrentJurisdiction(), expense->date));
        expense->documents = LoadDocuments(tx, ExpenseDocuments, id);
    }
    return expense;
}

Expense DraftExpense(db::Transaction& tx, int vehicleId, const RecordSeed& seed) {
    Expense draft;
    // Copies only an expense that exists and has a category. Otherwise the draft starts empty but
    // for a category derived from the seed.
    if (const std::optional<Expense> model = LoadAsStored(tx, seed.copyOfId); model && model->categoryId > 0) {
        draft = *model;
        draft.vatRate = model->vatRate.value_or(DefaultVatRate());
        // Without an id and a series the copy is a new, single record. Its documents stay behind
        // too, as LoadAsStored does not read them.
        draft.id = draft.seriesId = 0;
    } else {
        draft.categoryId = StartingCategory(tx, FinanceKind::Expenses, seed);
    }
    draft.vehicleId = vehicleId;
    draft.date = Today();
    return draft;
}

bool IsVatExemptCategory(const QString& category) {
    const auto mentions = [&](const QStringList& words) {
        return std::ranges::any_of(words,
                                   [&](const QString& word) { return category.contains(word, Qt::CaseInsensitive); });
    };
    // Stems of words, with and without diacritics and in any case, so "Pojištění vozidla" is found
    // by "pojišt". The words for motorway stickers and tolls count everywhere but under SK.
    return mentions({"pojišt", "pojist", "poist", "povinn", "havarij", "insur"}) ||
           (CurrentJurisdiction() != Jurisdiction::SK &&
            mentions({"známk", "znamk", "dálnič", "dalnic", "diaľnič", "dialnic", "vignette", "toll"}));
}

std::vector<QDate> SeriesDates(QDate first, const Repetition& repetition) {
    std::vector<QDate> dates;
    // The end date itself is left out: weekly from 1 March until 15 March gives 1 and 8 March. An
    // end on or before the first date gives no dates at all.
    for (QDate date = first; date.isValid() && date < repetition.until; date = NextDate(date, repetition.kind))
        dates.push_back(date);
    return dates;
}

std::optional<Problem> CheckExpense(db::Transaction& tx, const ExpenseEntry& entry) {
    const Expense& expense = entry.expense;
    const double gross = Round2(expense.gross.value_or(0));
    // Ensures that the series has at least its first date, on which InsertExpense relies.
    if (entry.repetition && entry.repetition->until <= expense.date)
        return Problem{lng::Dialogs("dlgEEBadRecurrentUntilDate"), "dtpOpakovatDo", Severity::Error};
    if (auto problem = CheckFinanceAmount(gross, lng::Dialogs("dlgEEAmount")))
        return problem;
    // Only a split typed in by hand can disagree with itself, and only a VAT payer has one.
    if (VatPayer() && entry.manualSplit && !VatConsistent(gross, expense.net.value_or(0), expense.vatRate.value_or(0)))
        return Problem{InvalidVatSplitText, "ledCenaBezDph", Severity::Error};
    if (auto problem = CheckDocuments(expense.documents))
        return problem;
    return CheckVehicleDateEdit(tx, expense.vehicleId, expense.date,
                                entry.repetition ? entry.repetition->until : QDate());
}

std::optional<Problem> CheckStoredDates(db::Transaction& tx, const Expense& stored, SeriesScope scope) {
    const ReachedRows rows(stored, scope);
    const auto read = [](const db::Row& row) { return DateRange{row.date(0), row.date(1)}; };
    // MIN and MAX without grouping give one row even if nothing matches, so there is a value to
    // take. Both dates are then null, and the next line reports no problem.
    const DateRange days = tx.first("SELECT MIN(datum), MAX(datum)" + rows.from, rows.parameters, read).value();
    return days.from.isValid() ? CheckVehicleDateEdit(tx, stored.vehicleId, days.from, days.to) : std::nullopt;
}

int InsertExpense(db::Transaction& tx, const ExpenseEntry& entry) {
    const Expense& expense = entry.expense;
    db::Parameters columns = SharedColumns(entry);
    // One number is drawn for the whole series before its rows are written. A single expense gets
    // no oid.
    if (entry.repetition)
        columns.push_back({"oid", tx.scalar<int>("SELECT gen_id(goid_vydaje, 1) FROM rdb$database")});

    std::vector<int> ids;
    for (const QDate date : entry.repetition ? SeriesDates(expense.date, *entry.repetition) : std::vector{expense.date})
        ids.push_back(tx.insert("vydaje", WithDate(columns, date)));
    // The documents belong to the first row only. With no dates at() throws, so an empty series
    // never returns an id.
    SaveDocuments(tx, ExpenseDocuments, ids.at(0), expense.documents);
    return ids.front();
}

void UpdateExpense(db::Transaction& tx, const ExpenseEntry& entry, SeriesScope scope) {
    const Expense& expense = entry.expense;
    const db::Parameters columns = SharedColumns(entry);
    if (scope == SeriesScope::ThisRecord) {
        // Only a change of the single record writes the date. The rows of a series keep theirs, or
        // they would all fall on the same day.
        tx.update("vydaje", expense.id, WithDate(KeepingStoredSplit(tx, expense.id, expense, columns), expense.date));
    } else {
        for (const int id : ReachedRows(expense, scope).ids(tx))
            tx.update("vydaje", id, KeepingStoredSplit(tx, id, expense, columns));
    }
    // Even for a whole series the documents go only to the expense that was edited.
    SaveDocuments(tx, ExpenseDocuments, expense.id, expense.documents);
}

std::vector<int> SeriesIds(db::Transaction& tx, int id) {
    const int series = tx.scalar<int>("SELECT oid FROM vydaje WHERE id = :id", {{"id", id}}).value_or(0);
    // An expense outside any series stands for itself, as does an id that is not found.
    if (series == 0)
        return {id};
    return tx.column<int>("SELECT id FROM vydaje WHERE oid = :oid", {{"oid", series}});
}

void DeleteExpense(db::Transaction& tx, const Expense& expense, SeriesScope scope) {
    const ReachedRows rows(expense, scope);
    // Has to come before the deletion, since the subquery finds the ids in the rows about to go.
    // For vid2 and a single expense it reads UPDATE opravy SET vid2 = NULL WHERE vid2 IN (SELECT
    // id FROM vydaje WHERE id = :key).
    for (const char* link : RepairLinkColumns)
        tx.execute(QString("UPDATE opravy SET %1 = NULL WHERE %1 IN (SELECT id%2)").arg(link, rows.from),
                   rows.parameters);
    tx.execute("DELETE" + rows.from, rows.parameters);
}

} // namespace karvon
