/*
 * Maintains all the user's lists of names with one set of functions, keeping the differences
 * between lists as data in CodeLists. A caller gets a description from DescribeCodeList and passes
 * it to the functions that load, save or delete, which take table and column names from it. A
 * refusal comes back as a Problem before anything is written. The work runs in the caller's
 * transaction, so a check and the write after it belong together.
 */
#include "registers/code_lists.h"

#include "foundation/common/collation.h"

namespace karvon {

namespace {

// These ids must match rows in the database. They block only deletion; SaveCodeEntry still lets
// such an entry be renamed.
constexpr int DefaultFuelId = 2;
constexpr int UnknownStationId = 1;

// Fields left out keep the defaults of CodeList, so a list without protectedId protects no entry.
// Each reference names a table and column that can point to an entry, with the message that
// refuses its deletion.
const std::map<CodeListKind, CodeList> CodeLists{
    {CodeListKind::FuelNames,
     {.table = codes::FuelNames,
      .duplicateMessage = lng::Dialogs("dlgFlsFuelExists"),
      .protectedId = DefaultFuelId,
      .protectedMessage = lng::Dialogs("dlgFlsCantDelDefFuel"),
      .references = {{"tankovani", "phm", lng::Dialogs("dlgFlsCantDelUsedFuel"), "datum"}}}},
    {CodeListKind::Stations,
     {.table = codes::Stations,
      .noteColumn = "poznamky",
      .noteLimit = 100,
      .duplicateMessage = lng::Dialogs("dlgPSPSExists"),
      .protectedId = UnknownStationId,
      .protectedMessage = lng::Dialogs("dlgPSCantDelDefPS"),
      .references = {{"tankovani", "pumpa", lng::Dialogs("dlgPSCantDelUsedPS")}}}},
    {CodeListKind::ExpenseCategories,
     {.table = codes::ExpenseCategories,
      .duplicateMessage = lng::Dialogs("dlgCATRecordExists"),
      .references = {{"vydaje", "typ", lng::Dialogs("dlgCATCantDelUsedCategoryE")}}}},
    {CodeListKind::IncomeCategories,
     {.table = codes::IncomeCategories,
      .duplicateMessage = lng::Dialogs("dlgCATRecordExists"),
      .references = {{"prijmy", "typ", lng::Dialogs("dlgCATCantDelUsedCategoryI")}}}},
    {CodeListKind::Positions,
     {.table = codes::Positions,
      .noteColumn = "poznamka",
      .noteLimit = 50,
      .references = {{"kontakty", "pozice", lng::Dialogs("dlgCtgPosCantDelUsedPositionContacts")},
                     {"ridici", "pozice", lng::Dialogs("dlgCtgPosCantDelUsedPositionDrivers")}},
      .severity = Severity::Error}},
    {CodeListKind::CompanyCategories,
     {.table = codes::CompanyCategories,
      .noteColumn = "poznamka",
      .noteLimit = 50,
      .references = {{"firmy", "ktgid", lng::Dialogs("dlgCtgPosCantDelUsedCategory")}},
      .severity = Severity::Error}},
    {CodeListKind::LicenceGroups,
     {.table = codes::LicenceGroups,
      .nameLimit = 3,
      .noteColumn = "popis",
      .noteLimit = 200,
      .trimsNote = true,
      .references = {{"ridici_ridicaky", "ridicak_id", lng::Dialogs("dlgCtgPosCantDelUsedPositionContacts")}}}},
};

// The empty literal stands in for a missing note column, because ReadEntry reads three columns by
// position.
QString EntryColumns(const CodeList& list) {
    return QString("id, %1, %2").arg(list.table.nameColumn, list.noteColumn ? list.noteColumn : "''");
}

CodeEntry ReadEntry(const db::Row& row) {
    return {row.integer(0), row.text(1), row.text(2)};
}

} // namespace

// Throws std::out_of_range for a kind without a description, so a new kind needs its entry in
// CodeLists.
const CodeList& DescribeCodeList(CodeListKind kind) {
    return CodeLists.at(kind);
}

std::vector<CodeEntry> LoadCodeEntries(db::Transaction& tx, const CodeList& list) {
    auto entries = tx.all("SELECT " + EntryColumns(list) + " FROM " + list.table.name, {}, ReadEntry);
    SortByText(entries, &CodeEntry::name);
    return entries;
}

CodeEntry LoadCodeEntry(db::Transaction& tx, const CodeList& list, int id) {
    return ReadRecord(tx, list.table.name, EntryColumns(list), id, ReadEntry);
}

std::optional<Problem> SaveCodeEntry(db::Transaction& tx, const CodeList& list, const CodeEntry& entry) {
    const QString name = entry.name.trimmed();
    // The entry's own id is skipped, so changing "diesel" to "Diesel" is accepted, while a second
    // entry called " DIESEL " is refused.
    const auto isNamesake = [&](const LookupItem& other) {
        return other.id != entry.id && other.name.trimmed().compare(name, Qt::CaseInsensitive) == 0;
    };
    if (std::ranges::any_of(LoadCodeItems(tx, list.table), isNamesake))
        return Problem{list.duplicateMessage, "ledNazev", list.severity};

    db::Parameters columns{{list.table.nameColumn, name}};
    if (list.noteColumn)
        columns.push_back({list.noteColumn, list.trimsNote ? entry.note.trimmed() : entry.note});
    StoreRecord(tx, list.table.name, entry.id, columns);
    return std::nullopt;
}

std::optional<Problem> CheckCodeEntryRemovable(const CodeList& list, const CodeEntry& entry) {
    // A protectedId of 0 means none; without the first test it would match a new entry, whose id
    // is also 0.
    if (list.protectedId > 0 && entry.id == list.protectedId)
        return Problem{list.protectedMessage.format(entry.name), {}, list.severity};
    return std::nullopt;
}

std::optional<Problem> DeleteCodeEntry(db::Transaction& tx, const CodeList& list, const CodeEntry& entry) {
    // Removal comes only after both checks pass; the first needs no database access.
    if (auto problem = CheckCodeEntryRemovable(list, entry))
        return problem;
    if (auto problem = CheckUnused(tx, list.references, entry.id, entry.name, list.severity))
        return problem;
    tx.remove(list.table.name, entry.id);
    return std::nullopt;
}

} // namespace karvon
