#pragma once

#include "foundation/common/comparison.h"
#include "foundation/common/period.h"
#include "foundation/common/problem.h"
#include "registers/lookups.h"

// The one query behind every list of expenses or incomes.
namespace karvon {

enum class FinanceKind { Expenses, Incomes };

inline constexpr int MaxFinanceDescription = 200;

QString FinanceTable(FinanceKind kind);

/// The amount of an expense or income: above zero once rounded to cents, and within its column. `missing` says
/// that it is not.
std::optional<Problem> CheckFinanceAmount(std::optional<double> amount, const QString& missing);
LookupItems LoadCategories(db::Transaction& tx, FinanceKind kind);

/// An expense as lists show it.
struct TVydaj {
    int id = 0;
    QDate datum;
    QString popis;
    QString kategorie;
    int typId = 0; ///< 0 without a category.
    double cena = 0;
    double cenaBezDph = 0;
    int oId = 0; ///< The number of its series; 0 for a one-off.
};

/// An income is listed like a one-off expense without VAT.
using TPrijem = TVydaj;

/// The criteria of the filter dialog; an empty one restricts nothing.
struct TVydajeFiltrParams {
    std::optional<DateRange> dates = {};
    LookupItem category = {};
    QString text = {};
    std::optional<AmountCondition> amount = {};

    bool active() const { return dates || category.id > 0 || !text.isEmpty() || amount; }
};

struct FinanceQuery {
    FinanceKind kind = FinanceKind::Expenses;
    int vehicleId = 0;
    Period period = {}; ///< Gives way to the filter's dates.
    TVydajeFiltrParams filter = {};
    QString searchText = {};

    bool isFiltered() const { return filter.active() || !searchText.isEmpty(); }
};

struct FinanceSummary {
    double grossSum = 0;
    double netSum = 0;
    double incomeSum = 0; ///< Of the same days as a list of expenses, whatever else restricts that list.
    int totalCount = 0;   ///< The rows of the year or month before any filter.

    double balance() const;
};

struct FinanceList {
    FinanceQuery query;
    LookupItems categories;   ///< Used or not.
    std::vector<TVydaj> rows; ///< Newest first.
    FinanceSummary summary;
};

FinanceList LoadFinanceList(db::Transaction& tx, const FinanceQuery& query);

/// The records of a list's vehicle and days before its filter and search, kept so that a change of a few of them
/// reads only those.
struct FinanceRecords {
    FinanceQuery query; ///< Whose vehicle and days they are.
    LookupItems categories;
    std::vector<TVydaj> rows; ///< In no particular order.
    double incomeSum = 0;     ///< Of the same days, for a list of expenses.

    /// Whether the query lists the same vehicle and days, so that only its filter and search remain to be applied.
    bool covers(const FinanceQuery& other) const;
};

FinanceRecords LoadFinanceRecords(db::Transaction& tx, const FinanceQuery& query);

/// Reads the records again that were added, changed or deleted; the others stay as they are.
void UpdateFinanceRecords(db::Transaction& tx, const std::vector<int>& ids, FinanceRecords& records);

/// The list that `LoadFinanceList` gives for a query that the records cover.
FinanceList ListFinanceRecords(const FinanceRecords& records, const FinanceQuery& query);

/// The years in which the vehicle has such records, newest first.
std::vector<int> LoadFinanceYears(db::Transaction& tx, FinanceKind kind, int vehicleId);

} // namespace karvon
