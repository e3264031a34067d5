#pragma once

#include "foundation/db/database_files.h"

namespace karvon::db {

/// After a safety copy, deletes the records of vehicles that no longer exist and rebuilds the file without its unused
/// space. A failure is thrown and leaves the old file in place.
void CompactDatabase(Connection& connection, const Progress& progress);

} // namespace karvon::db
