#pragma once

#include "foundation/db/connection.h"

#include <QStringList>

// SQL that the user typed.
namespace karvon::db {

/// The statements of a script, without comments and terminators. A statement ends at a ";" outside quotes and
/// comments, or at whatever SET TERM has put in its place.
QStringList SplitSqlScript(const QString& script);

/// Whether the text is one statement that returns rows.
bool IsQuery(const QString& sql);

struct QueryResult {
    QStringList columns;
    std::vector<QStringList> rows;
};

QueryResult RunSqlQuery(Connection& connection, const QString& sql);

/// Commits at COMMIT, after each change of the schema and at the end. A failure is thrown and rolls back what was not
/// committed yet.
void RunSqlScript(Connection& connection, const QString& script);

} // namespace karvon::db
