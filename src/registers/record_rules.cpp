/*
 * Shared rules for the register tables: whether an entry is still referred to, and whether a save
 * inserts or updates.
 */
#include "registers/record_rules.h"

namespace karvon {

std::optional<Problem> CheckUnused(db::Transaction& tx, std::span<const Reference> references, int id,
                                   const QString& name, Severity severity) {
    for (const Reference& reference : references) {
        // Without a date column a typed null is selected, so the row has the same shape in both
        // cases.
        const char* const shown = reference.dateColumn ? reference.dateColumn : "CAST(NULL AS DATE)";
        const QString sql =
            QString("SELECT FIRST 1 %1 FROM %2 WHERE %3 = :id").arg(shown, reference.table, reference.column);
        // What counts is that a row exists: its date may be null and the refusal still applies.
        if (const auto date = tx.first(sql, {{"id", id}}, [](const db::Row& row) { return row.date(0); }))
            return Problem{reference.message.format(name, date->toString("dd.MM.yyyy")), {}, severity};
    }
    return std::nullopt;
}

int StoreRecord(db::Transaction& tx, const QString& table, int id, db::Parameters columns,
                const db::Parameters& insertOnly) {
    if (id > 0) {
        tx.update(table, id, columns);
        return id;
    }
    columns.insert(columns.end(), insertOnly.begin(), insertOnly.end());
    return tx.insert(table, columns);
}

} // namespace karvon
