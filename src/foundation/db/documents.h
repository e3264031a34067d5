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
    QString storedName; ///< As stored; it may be empty or name no file while the bytes are there.
    QString description;
    QString chosenPath;         ///< A file that takes the slot when the record is saved; it is read only then.
    bool storedContent = false; ///< The record holds the file's bytes.

    bool isStored() const;
    bool isEmpty() const { return chosenPath.isEmpty() && !isStored(); }

    /// What the slot shows: the chosen file's path, the stored name, or the slot's own name for a stored document
    /// whose name is no file name.
    QString shownName(int slot) const;

    /// The description, or the file's name when there is none.
    QString caption(int slot) const;

    bool operator==(const Document&) const = default;
};

/// The name of a stored document in this slot whose stored name is no file name, without a suffix.
QString DefaultDocumentName(int slot);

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

/// Nothing when the slot holds no bytes. A stored name that is no file name gives way to the slot's default name,
/// with the suffix of the content's type.
std::optional<DocumentFile> ReadDocument(db::Transaction& tx, const DocumentTable& table, int recordId, int slot);

} // namespace karvon
