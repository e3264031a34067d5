/*
 * Reads a vehicle's expenses or incomes and turns them into a filtered, sorted and totalled list.
 * Loading and filtering are separate: FinanceRecords keeps the rows of a range of days, and
 * ListFinanceRecords narrows a copy of them without touching the database. Loaded records can thus
 * serve further queries as long as covers() accepts them, and UpdateFinanceRecords brings them up
 * to date after single rows change. The table names and the amount check are shared with the
 * importer.
 */
#include "finances/finance_list.h"

#include "foundation/common/formats.h"
#include "foundation/common/numbers.h"
#include "foundation/common/vat.h"
#include "foundation/lang/texts.h"

#include <set>

namespace karvon {
namespace {

/// The rows of a vehicle, within some days or without a limit.
struct Scope {
    // The condition and its parameters grow together, so whoever appends to one must supply the
    // other. With a range, both end days are included and rows without a date drop out.
    Scope(int vehicleId, const std::optional<DateRange>& days)
        : where(" WHERE aid = :aid"), parameters{{"aid", vehicleId}} {
        if (!days)
            return;
        where += " AND datum BETWEEN :datum_od AND :datum_do";
        parameters.insert(parameters.end(), {{"datum_od", days->from}, {"datum_do", days->to}});
    }

    QString where;
    db::Parameters parameters;
};

std::vector<TVydaj> LoadRows(db::Transaction& tx, FinanceKind kind, const Scope& scope, const LookupItems& categories) {
    QHash<int, QString> names;
    for (const LookupItem& category : categories)
        names.insert(category.id, category.name);

    const bool expenses = kind == FinanceKind::Expenses;
    // The reader below takes columns by position, and 5 to 7 exist only for expenses.
    const QString columns = QString("id, datum, popis, typ, cena") + (expenses ? ", cena_bez_dph, sazba_dph, oid" : "");
    const auto read = [&](const db::Row& stored) {
        // An id that is not among the categories becomes 0 with an empty name, so no category
        // filter finds the row.
        const int categoryId = names.contains(stored.integer(3)) ? stored.integer(3) : 0;
        // Both amounts start as the gross one, which is what incomes keep.
        TVydaj row{stored.integer(0), stored.date(1), stored.text(2), names.value(categoryId),
                   categoryId,        stored.real(4), stored.real(4)};
        if (expenses) {
            // A net of 0 is none: it would turn the whole amount into VAT.
            const double net = stored.isNull(5) ? 0 : stored.real(5);
            // A gross of 121 at 21 % without a stored net amount is shown with a net of 100.
            row.cenaBezDph = net != 0 ? net : NetFromGross(row.cena, stored.integer(6));
            row.oId = stored.integer(7);
        }
        return row;
    };
    return tx.all("SELECT " + columns + " FROM " + FinanceTable(kind) + scope.where, scope.parameters, read);
}

bool Matches(const TVydaj& row, const FinanceQuery& query) {
    const TVydajeFiltrParams& filter = query.filter;
    // Unset conditions let every row through, and so do empty texts, since any string contains the
    // empty one. The filter's text and the search text must both be found.
    return (!filter.dates || filter.dates->contains(row.datum)) &&
           (filter.category.id <= 0 || row.typId == filter.category.id) &&
           (!filter.amount || filter.amount->matches(row.cena)) &&
           row.popis.contains(filter.text, Qt::CaseInsensitive) &&
           row.popis.contains(query.searchText, Qt::CaseInsensitive);
}

double Sum(const std::vector<TVydaj>& rows, double TVydaj::*amount) {
    double sum = 0;
    for (const TVydaj& row : rows)
        sum += row.*amount;
    // Rounding the total removes the residue of binary addition: 0.1 + 0.2 becomes 0.3.
    return Round2(sum);
}

/// The days whose records a query reads: those of the period, unless the filter's dates take its place.
std::optional<DateRange> RowDays(const FinanceQuery& query) {
    // With filter dates all the vehicle's rows are read, and Matches narrows them later.
    if (query.filter.dates || query.period.isAll())
        return std::nullopt;
    return query.period.range();
}

/// The days whose incomes stand beside a list of expenses.
std::optional<DateRange> IncomeDays(const FinanceQuery& query) {
    // Incomes arrive as one finished sum that Matches never sees, so the filter's dates have to go
    // into the query itself.
    return query.filter.dates ? query.filter.dates : RowDays(query);
}

double LoadIncomeSum(db::Transaction& tx, const Scope& scope) {
    // SUM over no rows is NULL, which counts as 0 here.
    return tx.scalar<double>("SELECT SUM(cena) FROM prijmy" + scope.where, scope.parameters).value_or(0);
}

} // namespace

std::optional<Problem> CheckFinanceAmount(std::optional<double> amount, const QString& missing) {
    // Rounded first, so that the value judged is the one to be stored: 0.004 becomes 0.00 and
    // counts as missing, as does an absent amount.
    const double gross = Round2(amount.value_or(0));
    if (!(gross > 0))
        return Problem{missing, "ledCena", Severity::Error};
    // Both tables keep it as DECIMAL(8,2).
    if (!FitsNumericColumn(gross, 8, 2))
        return Problem{lng::Dialogs("dlgValueTooLarge").format(FormatTrimmed(gross, 2)), "ledCena", Severity::Error};
    return std::nullopt;
}

// The name is concatenated into SQL, so it comes only from these two constants.
QString FinanceTable(FinanceKind kind) {
    return kind == FinanceKind::Expenses ? "vydaje" : "prijmy";
}

LookupItems LoadCategories(db::Transaction& tx, FinanceKind kind) {
    return LoadCodeItems(tx, kind == FinanceKind::Expenses ? codes::ExpenseCategories : codes::IncomeCategories);
}

double FinanceSummary::balance() const {
    return Round2(incomeSum - grossSum);
}

FinanceList LoadFinanceList(db::Transaction& tx, const FinanceQuery& query) {
    return ListFinanceRecords(LoadFinanceRecords(tx, query), query);
}

// Compares days, not the whole filter: a new text, category or amount needs no reload. Different
// filter dates do, because the income sum depends on them although the rows read are the same.
bool FinanceRecords::covers(const FinanceQuery& other) const {
    return query.kind == other.kind && query.vehicleId == other.vehicleId && RowDays(query) == RowDays(other) &&
           IncomeDays(query) == IncomeDays(other);
}

FinanceRecords LoadFinanceRecords(db::Transaction& tx, const FinanceQuery& query) {
    FinanceRecords records{query, LoadCategories(tx, query.kind)};
    records.rows = LoadRows(tx, query.kind, {query.vehicleId, RowDays(query)}, records.categories);
    if (query.kind == FinanceKind::Expenses)
        records.incomeSum = LoadIncomeSum(tx, {query.vehicleId, IncomeDays(query)});
    return records;
}

void UpdateFinanceRecords(db::Transaction& tx, const std::vector<int>& ids, FinanceRecords& records) {
    // Beyond this many, reading them one by one costs more than reading all.
    constexpr std::size_t MostReadById = 200;
    if (ids.size() > MostReadById) {
        records = LoadFinanceRecords(tx, records.query);
        return;
    }
    const std::set<int> changed(ids.begin(), ids.end());
    // The changed rows are dropped first and then read again. A deleted one simply does not
    // return, a new one is added, and one moved outside the days disappears.
    std::erase_if(records.rows, [&](const TVydaj& row) { return changed.contains(row.id); });
    // Without ids there is nothing to read, and the condition below would have an empty list.
    if (changed.empty())
        return;
    Scope scope(records.query.vehicleId, RowDays(records.query));
    scope.where += " AND " + db::IdsIn("id", {changed.begin(), changed.end()}, scope.parameters);
    // Appended without regard to order, as ListFinanceRecords sorts. Categories and the income sum
    // stay as they were loaded.
    std::ranges::move(LoadRows(tx, records.query.kind, scope, records.categories), std::back_inserter(records.rows));
}

FinanceList ListFinanceRecords(const FinanceRecords& records, const FinanceQuery& query) {
    FinanceList list{query, records.categories, records.rows};
    // Counted before the filter, so the total can exceed the number of rows listed; the sums below
    // cover only the rows that remain.
    list.summary.totalCount = static_cast<int>(list.rows.size());
    std::erase_if(list.rows, [&](const TVydaj& row) { return !Matches(row, query); });
    // Newest day first, and within a day the highest id first, which keeps the order stable
    // between calls.
    std::ranges::sort(list.rows, std::greater(), [](const TVydaj& row) { return std::pair(row.datum, row.id); });
    list.summary.grossSum = Sum(list.rows, &TVydaj::cena);
    list.summary.netSum = Sum(list.rows, &TVydaj::cenaBezDph);
    // Covers all incomes of the days, whatever category, amount or text the filter asks for.
    list.summary.incomeSum = records.incomeSum;
    return list;
}

std::vector<int> LoadFinanceYears(db::Transaction& tx, FinanceKind kind, int vehicleId) {
    return tx.column<int>("SELECT DISTINCT EXTRACT(YEAR FROM datum) FROM " + FinanceTable(kind) +
                              " WHERE aid = :aid AND datum IS NOT NULL ORDER BY 1 DESC",
                          {{"aid", vehicleId}});
}

} // namespace karvon
