#pragma once

#include "foundation/db/connection.h"

#include <functional>

namespace karvon::db {

/// Is told what a long job is doing.
using Progress = std::function<void(const QString& text)>;

/// Whether both paths lead to one existing file, through whatever links.
bool IsSameFile(const QString& first, const QString& second);

/// Whether an engine, in this process or another, has the file open.
bool IsAttached(const QString& database);

/// Throws `FileError` when a file that is about to be written is the database itself.
void RefuseToOverwriteDatabase(const Connection& connection, const QString& target);

/// Copies a closed database. The target appears whole or not at all. Throws `FileError`.
void CopyDatabaseFile(const QString& source, const QString& target);

/// Does work that needs the file to itself, and reopens a connection that was open, whether the work fails or not.
void WhileClosed(Connection& connection, const std::function<void()>& work);

/// A file that a job needs only while it runs: removed before, in case a killed run left it behind, and after.
class WorkFile {
public:
    explicit WorkFile(QString path);
    ~WorkFile();
    Q_DISABLE_COPY_MOVE(WorkFile)

    const QString& path() const { return path_; }

private:
    QString path_;
};

/// The path of a file in the folder of another.
QString SiblingPath(const QString& file, const QString& name);

} // namespace karvon::db
