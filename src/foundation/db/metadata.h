#pragma once

#include "foundation/db/transaction.h"

// Looks at and changes the schema. Names may be in any letter case; they come from our code, never from the user.
namespace karvon::db {

bool RelationExists(Transaction& transaction, const QString& name);
bool ViewExists(Transaction& transaction, const QString& name);
bool IndexExists(Transaction& transaction, const QString& name);
bool GeneratorExists(Transaction& transaction, const QString& name);
bool ColumnExists(Transaction& transaction, const QString& table, const QString& column);

/// Runs statements in a transaction of their own and commits them.
void ExecuteAndCommit(Connection& connection, const QStringList& statements);

/// An existing column stays as it is, whatever its type.
void AddColumnIfMissing(Connection& connection, const QString& table, const QString& column, const QString& type);

/// Makes a column an exact number with at least this precision and scale. Continues a run that was broken off.
void MigrateNumeric(Connection& connection, const QString& table, const QString& column, int precision, int scale);

} // namespace karvon::db
