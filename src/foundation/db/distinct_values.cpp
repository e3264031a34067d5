#include "foundation/db/distinct_values.h"

#include "foundation/db/metadata.h"
#include "foundation/db/transaction.h"

namespace karvon::db {
namespace {

/// The engine allows recursion this deep; a longer list is read in several statements.
constexpr int StepsPerStatement = 1000;

/// An index finds the first key at or above a bound, so ">" would still walk every row equal to the value. The bound
/// is therefore the value followed by the least character but one: no key lies between the two, and as the comparison
/// pads with blanks, a text that begins with a control character still passes the first bound.
constexpr auto After = "%1 || ASCII_CHAR(1)";

/// The slow way, for a database without the index.
QStringList EveryRowsValue(Transaction& transaction, const DistinctColumn& where) {
    QStringList values;
    transaction.forEach(QString("SELECT DISTINCT %2 FROM %1 WHERE %3%2 IS NOT NULL")
                            .arg(where.table, where.column, where.vehicleId ? "aid = :aid AND " : ""),
                        {{"aid", where.vehicleId.value_or(0)}}, [&](const Row& row) { values << row.text(0); });
    return values;
}

} // namespace

QStringList DistinctValues(Transaction& transaction, const DistinctColumn& where) {
    if (!IndexExists(transaction, where.index))
        return EveryRowsValue(transaction, where);
    const QString next =
        QString("SELECT FIRST 1 %2 FROM %1 WHERE %3%2 >= %5 ORDER BY %4%2")
            .arg(where.table, where.column, where.vehicleId ? "aid = :aid AND " : "", where.vehicleId ? "aid, " : "");
    const QString sql = "WITH RECURSIVE walk (value_, step) AS ("
                        " SELECT (" +
                        next.arg(QString(After).arg(":after")) +
                        "), 1 FROM rdb$database"
                        " UNION ALL"
                        " SELECT (" +
                        next.arg(QString(After).arg("walk.value_")) +
                        "), step + 1 FROM walk WHERE value_ IS NOT NULL AND step < :steps)"
                        " SELECT value_ FROM walk WHERE value_ IS NOT NULL";
    QStringList values;
    QString after;
    for (;;) {
        int read = 0;
        bool stuck = false;
        transaction.forEach(sql, {{"aid", where.vehicleId.value_or(0)}, {"after", after}, {"steps", StepsPerStatement}},
                            [&](const Row& row) {
                                const QString value = row.text(0);
                                // A collation that ignores the added character finds the same value again.
                                stuck |= read > 0 && value == values.last();
                                values << value;
                                ++read;
                            });
        if (stuck)
            return EveryRowsValue(transaction, where);
        if (read < StepsPerStatement)
            return values;
        after = values.last();
    }
}

} // namespace karvon::db
