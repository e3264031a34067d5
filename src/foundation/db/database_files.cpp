/*
 * Copies and compares database files and gives a job a file to itself. The copy is written aside
 * in the target's folder, synced and renamed over the target as the last step, so an error before
 * that leaves the target untouched. WhileClosed detaches a connection around such a job, and
 * WorkFile ties a temporary file to a scope.
 */
#include "foundation/db/database_files.h"

#include "foundation/common/files.h"
#include "foundation/common/leftovers.h"
#include "foundation/lang/texts.h"

#include <QDir>
#include <QScopeGuard>

#include <cerrno>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace karvon::db {

bool IsSameFile(const QString& first, const QString& second) {
    std::error_code missing;
    // With an error_code, a path that cannot be looked up gives false instead of an exception, so
    // a target that does not exist yet counts as another file.
    return std::filesystem::equivalent(QFile(first).filesystemFileName(), QFile(second).filesystemFileName(), missing);
}

bool IsAttached(const QString& database) {
    QFile file(database);
    // The shared lock is refused at once while another open of the file holds an exclusive one. A
    // lock that is granted goes when `file` is closed at the return.
    return file.open(QIODevice::ReadOnly) && ::flock(file.handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

void RefuseToOverwriteDatabase(const Connection& connection, const QString& target) {
    if (IsSameFile(connection.path(), target))
        throw FileError(target, lng::Dialogs("CantOverwriteOpenDB"));
}

void CopyDatabaseFile(const QString& source, const QString& target) {
    constexpr qint64 ChunkSize = 1 << 20;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw SystemFileError(source, input.errorString());
    // Whatever the source allows, a copy of the records is the user's alone. Copied aside, it never leaves half a file.
    const QString aside = AsidePathIn(QFileInfo(target).absolutePath());
    const auto removeAside = qScopeGuard([&] { QFile::remove(aside); });
    try {
        WriteNewFile(aside, {}, FileAccess::Private);
    } catch (const WriteError& error) {
        throw WriteError(target, error.code());
    }
    QFile output(aside);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw WriteError(target, errno);
    for (QByteArray chunk; !(chunk = input.read(ChunkSize)).isEmpty();) {
        if (output.write(chunk) != chunk.size())
            throw WriteError(target, errno);
    }
    // An empty chunk ends the loop both at the end of the file and on a read error; this check
    // tells them apart.
    if (input.error() != QFile::NoError)
        throw SystemFileError(source, input.errorString());
    // The bytes have to be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (::fsync(output.handle()) != 0)
        throw WriteError(target, errno);
    output.close();
    if (output.error() != QFile::NoError)
        throw WriteError(target, errno);
    RenameOver(aside, target);
}

void WhileClosed(Connection& connection, const std::function<void()>& work) {
    const bool wasOpen = connection.isOpen();
    connection.close();
    try {
        work();
    } catch (...) {
        // The first failure is the one to report; a connection that stays closed says so at its next use.
        try {
            if (wasOpen)
                connection.open();
        } catch (const DatabaseError&) {
        }
        throw;
    }
    if (wasOpen)
        connection.open();
}

WorkFile::WorkFile(QString path) : path_(std::move(path)) {
    QFile::remove(path_);
}

WorkFile::~WorkFile() {
    QFile::remove(path_);
}

QString SiblingPath(const QString& file, const QString& name) {
    return QFileInfo(file).dir().filePath(name);
}

} // namespace karvon::db
