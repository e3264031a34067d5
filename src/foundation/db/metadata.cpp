/*
 * Answers questions about the schema from Firebird's system tables and rebuilds columns whose
 * numeric type is too small. Names are raised to upper case before a lookup, because the engine
 * stores unquoted names that way. Each change is committed on its own, so MigrateNumeric can tell
 * from the columns present how far a broken-off run got.
 */
#include "foundation/db/metadata.h"

namespace karvon::db {
namespace {

struct ColumnType {
    bool exact = false;
    int precision = 0;
    int scale = 0;
    bool notNull = false;
};

/// The digits that a storage type holds; 0 for one that is no whole number.
int DigitsOfStorage(int fieldType) {
    enum { Smallint = 7, Integer = 8, Bigint = 16 };
    switch (fieldType) {
    case Smallint:
        // Four, not five: every 4-digit number fits below the limit of 32767, but 99999 does not.
        // The other sizes are cut in the same way.
        return 4;
    case Integer:
        return 9;
    case Bigint:
        return 18;
    default:
        return 0;
    }
}

std::optional<ColumnType> ReadColumnType(Transaction& transaction, const QString& table, const QString& column) {
    constexpr auto Sql = R"(
        SELECT f.rdb$field_type AS ftype, f.rdb$field_precision AS prec, f.rdb$field_scale AS scl,
               COALESCE(rf.rdb$null_flag, f.rdb$null_flag, 0) AS not_null
        FROM rdb$relation_fields rf JOIN rdb$fields f ON f.rdb$field_name = rf.rdb$field_source
        WHERE rf.rdb$relation_name = :T AND rf.rdb$field_name = :F)";
    return transaction.first(Sql, {{"T", table.toUpper()}, {"F", column.toUpper()}}, [](const Row& row) {
        const int digits = DigitsOfStorage(row.integer("ftype"));
        const int precision = row.integer("prec");
        // The catalog holds the scale as a negative number, -2 for NUMERIC(12,2). A plain INTEGER
        // has precision 0 there and counts as 9 digits.
        return ColumnType{digits > 0, precision > 0 ? precision : digits, std::abs(row.integer("scl")),
                          row.flag("not_null")};
    });
}

bool Exists(Transaction& transaction, const char* sql, const QString& name) {
    return transaction.exists(sql, {{"N", name.toUpper()}});
}

} // namespace

bool RelationExists(Transaction& transaction, const QString& name) {
    // Views are listed in rdb$relations too, so this is true for them as well.
    return Exists(transaction, "SELECT 1 FROM rdb$relations WHERE rdb$relation_name = :N", name);
}

bool ViewExists(Transaction& transaction, const QString& name) {
    return Exists(transaction, "SELECT 1 FROM rdb$relations WHERE rdb$relation_name = :N AND rdb$view_blr IS NOT NULL",
                  name);
}

bool IndexExists(Transaction& transaction, const QString& name) {
    return Exists(transaction, "SELECT 1 FROM rdb$indices WHERE rdb$index_name = :N", name);
}

bool GeneratorExists(Transaction& transaction, const QString& name) {
    return Exists(transaction, "SELECT 1 FROM rdb$generators WHERE rdb$generator_name = :N", name);
}

bool ColumnExists(Transaction& transaction, const QString& table, const QString& column) {
    return ReadColumnType(transaction, table, column).has_value();
}

void ExecuteAndCommit(Connection& connection, const QStringList& statements) {
    Transaction transaction(connection);
    for (const QString& statement : statements)
        Statement(transaction, statement).execute();
    transaction.commit();
}

void AddColumnIfMissing(Connection& connection, const QString& table, const QString& column, const QString& type) {
    if (!Read(connection, ColumnExists, table, column))
        ExecuteAndCommit(connection, {QString("ALTER TABLE %1 ADD %2 %3").arg(table, column, type)});
}

void MigrateNumeric(Connection& connection, const QString& table, const QString& column, int precision, int scale) {
    constexpr int RoomForName = 23; // Names are at most 31 characters long.
    const QString temporary = column.left(RoomForName) + "_tmp_mig";
    const QString type = QString("NUMERIC(%1, %2)").arg(precision).arg(scale);
    const auto alterTable = [&](const QString& change) {
        ExecuteAndCommit(connection, {"ALTER TABLE " + table + ' ' + change});
    };

    if (const std::optional<ColumnType> present = Read(connection, ReadColumnType, table, column)) {
        // From NUMERIC(9,3) to NUMERIC(12,2) this is 6 - 10 = -4: a wider whole part but fewer
        // decimals, which neither shortcut below takes, so the column is rebuilt. From INTEGER it
        // is 9 - 10 = -1 with scale 0, and the type is altered in place.
        const int spareWholeDigits = (present->precision - present->scale) - (precision - scale);
        if (present->exact && present->scale >= scale && spareWholeDigits >= 0)
            return;
        if (present->exact && present->scale <= scale && spareWholeDigits <= 0)
            return alterTable("ALTER " + column + " TYPE " + type);

        // A repeated run may find the temporary column there already; the UPDATE then fills it
        // afresh. The column must be committed before a statement can use it.
        AddColumnIfMissing(connection, table, temporary, type);
        const QString rounded = QString("ROUND(%1, %2)").arg(column).arg(scale);
        ExecuteAndCommit(connection,
                         {QString("UPDATE %1 SET %2 = %3")
                              .arg(table, temporary, present->notNull ? "COALESCE(" + rounded + ", 0)" : rounded)});
        // The COALESCE above has left no NULL that this could trip over.
        if (present->notNull)
            alterTable("ALTER " + temporary + " SET NOT NULL");
        alterTable("DROP " + column);
    }
    // Without the old column, only this rename is left from a broken-off run. When neither column
    // exists, nothing happens.
    if (Read(connection, ColumnExists, table, temporary))
        alterTable("ALTER " + temporary + " TO " + column);
}

} // namespace karvon::db
