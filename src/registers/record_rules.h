#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"

#include <span>

// What the registers' tables have in common.
namespace karvon {

/// A column that may point to a register entry, and the refusal to delete the entry while it does.
struct Reference {
    const char* table;
    const char* column;
    TextKey message;                  ///< May name the entry, and after it the date of the use.
    const char* dateColumn = nullptr; ///< Where that date comes from.
};

/// The refusal of the first reference that some row holds to this entry.
std::optional<Problem> CheckUnused(db::Transaction& tx, std::span<const Reference> references, int id,
                                   const QString& name, Severity severity);

/// Inserts when `id` is 0, with `insertOnly` as further columns, and updates otherwise. Returns the row's id.
int StoreRecord(db::Transaction& tx, const QString& table, int id, db::Parameters columns,
                const db::Parameters& insertOnly = {});

/// The columns of the row with this id, as `read` converts them. Throws when the row is gone.
template <typename Reader>
auto ReadRecord(db::Transaction& tx, const QString& table, const QString& columns, int id, Reader read) {
    auto record = tx.first("SELECT " + columns + " FROM " + table + " WHERE id = :id", {{"id", id}}, read);
    if (!record)
        throw Error(lng::Dialogs("RecordNotFound"));
    return *std::move(record);
}

} // namespace karvon
