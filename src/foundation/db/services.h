#pragma once

#include "foundation/db/database_files.h"

// Firebird's services, run by the embedded engine. Each passes on its output line by line and throws its failure.
namespace karvon::db {

/// The statistics of the header page. The database may be open.
void ReadHeaderPage(const QString& database, const Progress& output);

/// Checks every page and record of a closed database. A sound one gives no output; damage is thrown.
void ValidateDatabase(const QString& database, const Progress& output);

/// Whether the engine finds no error in the pages of a closed database: every page that the catalogue, a pointer page,
/// an index or a blob refers to, which is every page that a read can reach, without the walk through each record's
/// versions. Pages that nothing refers to, as a kill or a full disk leaves them, are only warnings.
bool ValidatesWithoutErrors(const QString& database);

/// Marks the damaged records of a closed database as invalid.
void MendDatabase(const QString& database, const Progress& output);

/// Writes a logical backup (".fbk"). The database may be open.
void WriteLogicalBackup(const QString& database, const QString& backup, const Progress& output);

void RestoreLogicalBackup(const QString& backup, const QString& database, const Progress& output);

} // namespace karvon::db
