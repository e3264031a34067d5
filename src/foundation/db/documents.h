#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"

namespace karvon {

/// A table whose rows carry attached files in the columns `dokumentN`, `dokumentN_nazev` and `dokumentN_popis`.
struct DocumentTable {
    const char* name;
    int slotCount;
};
inline constexpr DocumentTable VehicleDocuments{"auta", 3};
inline constexpr DocumentTable RefuellingDocuments{"tankovani", 3};
inline constexpr DocumentTable ExpenseDocuments{"vydaje", 1};

inline constexpr int MaxDocumentDescription = 50;

/// One slot of a record, without the file's bytes.
struct Document {
    QString storedName;
    QString description;
    QString chosenPath; ///< A file that takes the slot when the record is saved; it is read only then.

    bool isStored() const;
    bool isEmpty() const { return chosenPath.isEmpty() && !isStored(); }

    /// The description, or the file's name when there is none.
    QString caption() const;

    bool operator==(const Document&) const = default;
};

/// The slots of one record in their order. Slots are numbered from 1, as their columns are.
using Documents = std::vector<Document>;

/// Always one entry per slot; all are empty when there is no such record.
Documents LoadDocuments(db::Transaction& tx, const DocumentTable& table, int recordId);

/// Refuses a chosen file that is gone. Call it before saving.
std::optional<Problem> CheckDocuments(const Documents& documents);

/// Stores chosen files, clears empty slots and keeps the bytes of the others. Throws when a file cannot be read.
void SaveDocuments(db::Transaction& tx, const DocumentTable& table, int recordId, const Documents& documents);

struct DocumentFile {
    QString name; ///< Free of folders, so it is safe to join with one.
    QByteArray content;
};

/// Nothing when the slot is empty or its stored name is no file name.
std::optional<DocumentFile> ReadDocument(db::Transaction& tx, const DocumentTable& table, int recordId, int slot);

} // namespace karvon
