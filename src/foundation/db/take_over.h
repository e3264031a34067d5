#pragma once

#include "foundation/db/database_files.h"

namespace karvon::db {

/// Throws unless the closed file is a whole database of this program. Damage that the diagnostics can repair passes.
void CheckDatabaseFile(const QString& path);

/// Makes a copy of another database, or of a backup, the connection's database, after a safety copy of the present
/// one. `connect` opens and upgrades it, or throws. The source is never changed, and a failure, which is thrown,
/// leaves the present database as it was.
void TakeOverDatabase(Connection& connection, const QString& source, const std::function<void()>& connect = {});

} // namespace karvon::db
