#pragma once

#include "foundation/db/connection.h"

class QWidget;

// Bringing an older database up to date while it is being connected.
namespace karvon {

/// Converts a file that the engine refused as too old, and opens it. False after a failure, which has been reported and
/// ends the program.
[[nodiscard]] bool MigrateOldDatabase(QWidget* parent, db::Connection& db);

/// Upgrades an open database of an older schema, after a safety backup. False after a failure, which has been reported
/// and ends the program.
[[nodiscard]] bool OverVerziDB(QWidget* parent, db::Connection& db);

/// Opens and upgrades a file that has just been copied from elsewhere, and so needs no safety backup. Throws.
void ConnectFreshCopy(QWidget* parent, db::Connection& db);

} // namespace karvon
