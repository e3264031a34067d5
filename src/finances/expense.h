#pragma once

#include "finances/record_seed.h"
#include "foundation/db/documents.h"

// One expense, the series that it may belong to, and how they are written.
namespace karvon {

enum class LifetimeUnit { Kilometres, Months, Miles };

struct Expense {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDate date = {};
    QString description = {};
    int categoryId = 0; ///< 0 for none.
    std::optional<double> gross = {};
    std::optional<double> net = {};
    std::optional<int> vatRate = {}; ///< Empty in a new expense that has no split yet.
    std::optional<int> lifetime = {};
    LifetimeUnit lifetimeUnit = LifetimeUnit::Kilometres;
    int seriesId = 0; ///< 0 for a one-off.
    Documents documents = {};
};

/// Databases of early versions lack the columns of an expense's document. Looks once per attachment.
void EnsureAttachmentColumns(db::Connection& db);

/// An expense stored without a VAT rate gets the statutory one of its day.
std::optional<Expense> LoadExpense(db::Transaction& tx, int id);

/// Today's expense, not yet stored.
Expense DraftExpense(db::Transaction& tx, int vehicleId, const RecordSeed& seed);

/// Insurance bears no VAT, nor do Czech tolls; any other category proposes the usual rate.
bool IsVatExemptCategory(const QString& category);

/// In the order in which the editor offers them.
enum class Recurrence { Daily, Weekly, Every14Days, Monthly, Yearly };

struct Repetition {
    Recurrence kind = Recurrence::Monthly;
    QDate until; ///< Gets no row itself.
};

/// Each day is reckoned from the one before, so the 31st stays the 28th after February.
std::vector<QDate> SeriesDates(QDate first, const Repetition& repetition);

/// What the editor holds.
struct ExpenseEntry {
    Expense expense;
    bool manualSplit = false; ///< Both amounts were typed, so the net amount is not derived from the rate.
    std::optional<Repetition> repetition = {};
};

/// Checks the entry itself and its days against the vehicle.
std::optional<Problem> CheckExpense(db::Transaction& tx, const ExpenseEntry& entry);

enum class SeriesScope { ThisRecord, WholeSeries };

/// Refuses to touch stored rows that lie in a closed period or outside the time of ownership.
std::optional<Problem> CheckStoredDates(db::Transaction& tx, const Expense& stored, SeriesScope scope);

/// Inserts one row, or a series whose first row takes the document. Returns the first id.
int InsertExpense(db::Transaction& tx, const ExpenseEntry& entry);

/// Rows of a series keep their own dates and documents.
void UpdateExpense(db::Transaction& tx, const ExpenseEntry& entry, SeriesScope scope);

/// The stored expense with the other rows of its series: all that a command on it may reach.
std::vector<int> SeriesIds(db::Transaction& tx, int id);

/// Repairs lose their links to the deleted rows and keep the others.
void DeleteExpense(db::Transaction& tx, const Expense& expense, SeriesScope scope);

} // namespace karvon
