/*
 * Stores the tyre changes of a vehicle in the table `pneu`. Both loading functions build their
 * records with the same row reader, so a new column has to be added there and in the save.
 * Everything runs in the caller's transaction.
 */
#include "maintenance/tyre_changes.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "registers/record_rules.h"

namespace karvon {
namespace {

TyreChange ReadTyreChange(const db::Row& row) {
    return {row.integer("id"), row.date("datum"), row.integer("tachometr"), row.get<TyreKind>("typ_pneu"),
            row.text("poznamka")};
}

} // namespace

QStringList TyreKindNames() {
    // The order must follow TyreKind, whose value serves as the index: Summer is 1 and takes the
    // second text.
    return {lng::Other("UniversalTyres"), lng::Other("SummerTyres"), lng::Other("WinterTyres")};
}

std::vector<TyreChange> LoadTyreChanges(db::Transaction& tx, int vehicleId) {
    // The id decides between changes of the same day, which would otherwise come in no fixed
    // order.
    return tx.all("SELECT * FROM pneu WHERE aid = :aid ORDER BY datum DESC, id DESC", {{"aid", vehicleId}},
                  ReadTyreChange);
}

TyreChange LoadTyreChange(db::Transaction& tx, int id) {
    return ReadRecord(tx, "pneu", "*", id, ReadTyreChange);
}

void SaveTyreChange(db::Transaction& tx, int vehicleId, const TyreChange& change) {
    // The note is trimmed before it is cut, so that blanks around it do not use up the allowed
    // length.
    StoreRecord(tx, "pneu", change.id,
                {{"datum", change.date},
                 {"tachometr", change.odometer},
                 {"typ_pneu", change.kind},
                 {"poznamka", CutText(change.note.trimmed(), MaxTyreNote)}},
                {{"aid", vehicleId}});
}

void DeleteTyreChange(db::Transaction& tx, int id) {
    tx.remove("pneu", id);
}

void DeleteAllTyreChanges(db::Transaction& tx, int vehicleId) {
    tx.execute("DELETE FROM pneu WHERE aid = :aid", {{"aid", vehicleId}});
}

} // namespace karvon
