/*
 * Keeps the ledger of loyalty points and sums it per programme. Entries whose name is null, empty
 * or only spaces form one unnamed group, and the same SQL condition picks it out for the name
 * list, the balance and the renaming.
 */
#include "registers/loyalty_points.h"

#include "foundation/common/collation.h"
#include "registers/record_rules.h"

namespace karvon {

namespace {

const QString Columns = "id, datum, nazev, body";
const QString Unnamed = "(nazev IS NULL OR TRIM(nazev) = '')";

LoyaltyEntry ReadEntry(const db::Row& row) {
    return {row.integer("id"), row.date("datum"), row.text("nazev"), row.integer("body")};
}

} // namespace

std::vector<LoyaltyEntry> LoadLoyaltyEntries(db::Transaction& tx) {
    // The id settles the order of entries from the same day, the later insert first.
    return tx.all("SELECT " + Columns + " FROM body ORDER BY datum DESC, id DESC", {}, ReadEntry);
}

LoyaltyEntry LoadLoyaltyEntry(db::Transaction& tx, int id) {
    return ReadRecord(tx, "body", Columns, id, ReadEntry);
}

void SaveLoyaltyEntry(db::Transaction& tx, const LoyaltyEntry& entry) {
    StoreRecord(tx, "body", entry.id, {{"datum", entry.date}, {"nazev", entry.programme}, {"body", entry.points}});
}

void DeleteLoyaltyEntry(db::Transaction& tx, int id) {
    tx.remove("body", id);
}

QStringList LoadProgrammeNames(db::Transaction& tx) {
    auto names = tx.column<QString>("SELECT DISTINCT nazev FROM body WHERE NOT " + Unnamed);
    SortByText(names, std::identity());
    return {names.begin(), names.end()};
}

qint64 LoyaltyBalance(db::Transaction& tx, const QString& programme) {
    const QString condition = programme.trimmed().isEmpty() ? Unnamed : "nazev = :nazev";
    // SUM over no rows is null, which becomes 0. A name that is not blank is compared as given,
    // without trimming.
    return tx.scalar<qint64>("SELECT SUM(body) FROM body WHERE " + condition, {{"nazev", programme}}).value_or(0);
}

void NameUnnamedEntries(db::Transaction& tx, const QString& programme) {
    tx.execute("UPDATE body SET nazev = :nazev WHERE " + Unnamed, {{"nazev", programme}});
}

} // namespace karvon
