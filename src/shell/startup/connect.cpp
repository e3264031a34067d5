/*
 * Opens the database file, sends one of an old format through the migration first, and lets the
 * schema check decide whether it stays open.
 */
#include "shell/startup/connect.h"

#include "foundation/db/migration.h"
#include "shell/database/schema_check.h"
#include "ui/guard.h"

namespace karvon {

bool OpenDatabase(QWidget* parent, db::Connection& db, const std::function<void()>& check) {
    if (db.isOpen())
        return true;
    try {
        db.open();
    } catch (const db::DatabaseError& error) {
        if (!db::IsOldFormatError(error))
            throw;
        if (!MigrateOldDatabase(parent, db))
            return false;
    }
    if (check)
        check();
    // A refusal closes the connection, and that is what makes the result below false.
    if (!OverVerziDB(parent, db))
        db.close();
    return db.isOpen();
}

bool PripojDB(QWidget* parent, db::Connection& db) {
    bool connected = false;
    RunGuarded(parent, lng::Dialogs("CantConnectToDBW"), [&] { connected = OpenDatabase(parent, db); },
               {.closing = {}});
    return connected;
}

} // namespace karvon
