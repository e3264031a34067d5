#pragma once

#include "foundation/db/connection.h"

namespace karvon {

/// Everything that comes before the main window: data folder, settings, language and database. True leaves `db` open
/// on the file that the whole run uses; after false the program ends.
bool StartUp(const QString& dataDir, db::Connection& db);

/// The whole run, once the application object exists. Returns the exit code.
int RunProgram();

} // namespace karvon
