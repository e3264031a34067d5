#pragma once

#include "foundation/db/database_files.h"

#include <QStringList>

// The work behind the diagnostics window. It is a tool for the Czech support staff, so its texts are built in.
namespace karvon::db {

/// A negative size is unknown.
QString FormatFileSize(qint64 size);
QString SingleLine(QString text);

/// The present time as the names of logs and service backups carry it.
QString ServiceTimestamp();

// A failure becomes a part of the text.
QString SchemaVersionText(Connection& connection);
QStringList DatabaseOverview(Connection& connection);

/// The service operations. Each tells the log what it does and what went wrong, and ends with the database open.
class DatabaseService {
public:
    DatabaseService(Connection& connection, Progress log) : connection_(connection), log_(std::move(log)) {}

    void checkIntegrity();

    /// Returns whether the repair ran, which it does only after a safety copy.
    bool repair();

    QString proposedBackupName() const;
    void backUp(const QString& target);

    /// Returns whether the database was replaced. `connect` opens and upgrades the restored one, or throws.
    bool restore(const QString& backup, const std::function<void()>& connect);

private:
    void runValidation(void (*service)(const QString&, const Progress&), const QString& title);
    void makeSafetyCopy(const QString& purpose, const QString& announcement);
    void reconnect();

    Connection& connection_;
    Progress log_;
};

} // namespace karvon::db
