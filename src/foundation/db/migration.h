#pragma once

#include "foundation/db/database_files.h"

namespace karvon::db {

/// Whether the engine refused a file because the previous engine made it.
bool IsOldFormatError(const DatabaseError& error);

/// Writes the content of a database of the old on-disk structure to a new file. Throws.
void ConvertOldFormat(const QString& oldFile, const QString& newFile, const std::function<void()>& halfway = {});

/// Converts the connection's file, after a safety copy, and opens it. A failure is thrown and leaves the file as it
/// was.
void MigrateOldFormat(Connection& connection, const Progress& progress);

} // namespace karvon::db
