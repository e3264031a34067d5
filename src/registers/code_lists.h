#pragma once

#include "registers/lookups.h"
#include "registers/record_rules.h"

namespace karvon {

/// The lists of names that the user maintains.
enum class CodeListKind {
    FuelNames,
    Stations,
    ExpenseCategories,
    IncomeCategories,
    Positions,
    CompanyCategories,
    LicenceGroups,
};

/// Where a code list is stored and what it refuses.
struct CodeList {
    CodeTable table;
    int nameLimit = 50;
    const char* noteColumn = nullptr;
    int noteLimit = 0;
    bool trimsNote = false;
    TextKey duplicateMessage = lng::Dialogs("RecordExistsChooseAnother");
    int protectedId = 0; ///< The entry that can never be deleted.
    TextKey protectedMessage = {};
    std::vector<Reference> references;
    Severity severity = Severity::Warning;
};

const CodeList& DescribeCodeList(CodeListKind kind);

struct CodeEntry {
    int id = 0; ///< 0 for a new one.
    QString name;
    QString note;
};

/// Sorted by name.
std::vector<CodeEntry> LoadCodeEntries(db::Transaction& tx, const CodeList& list);
CodeEntry LoadCodeEntry(db::Transaction& tx, const CodeList& list, int id);

/// Stores the entry unless another has its name, in whatever letter case.
std::optional<Problem> SaveCodeEntry(db::Transaction& tx, const CodeList& list, const CodeEntry& entry);

/// Refuses the entry that can never be deleted, so that the user is not asked in vain.
std::optional<Problem> CheckCodeEntryRemovable(const CodeList& list, const CodeEntry& entry);

/// Deletes the entry unless it is protected or in use.
std::optional<Problem> DeleteCodeEntry(db::Transaction& tx, const CodeList& list, const CodeEntry& entry);

} // namespace karvon
