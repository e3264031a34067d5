#include "foundation/db/replacement.h"

#include "foundation/common/files.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

namespace karvon::db {
namespace {

QString AvoidSource(const QString& workFile, const Replacement& replacement) {
    return IsSameFile(workFile, replacement.source) ? workFile + '~' : workFile;
}

void Begin(ReplacementStep step, const Replacement& replacement) {
    if (replacement.beforeStep)
        replacement.beforeStep(step);
}

/// Gives the database a second name. Renaming it instead would leave a moment without any database.
void KeepPrevious(const QString& database, const QString& previous) {
    QFile::remove(previous);
    if (::link(QFile::encodeName(database), QFile::encodeName(previous)) == 0)
        return;
    try {
        CopyDatabaseFile(database, previous); // Memory sticks know no hard links.
    } catch (const FileError& error) {
        throw Error(lng::Dialogs("CantMoveOrigDB").text() + '\n' + error.message());
    }
}

void SyncToDisk(const QString& fileOrFolder) {
    if (const int handle = ::open(QFile::encodeName(fileOrFolder), O_RDONLY | O_CLOEXEC); handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

void Swap(const QString& newFile, const QString& database, TextKey failure) {
    // The content must be on the disk before the name is, and the name before anything new is stored under it.
    SyncToDisk(newFile);
    try {
        RenameOver(newFile, database);
    } catch (const FileError& error) {
        if (failure.isNull())
            throw;
        throw Error(failure.text() + '\n' + error.message());
    }
    SyncToDisk(QFileInfo(database).absolutePath());
}

void PutInPlace(Connection& connection, const QString& newFile, const QString& database,
                const Replacement& replacement) {
    // Whoever still holds the old file would go on writing to it, and lose all that with the file.
    if (IsAttached(database))
        throw FileError(database, lng::Dialogs("DBFileInUse"));
    const QString previous = AvoidSource(database + ".old", replacement);
    const bool hasPrevious = QFile::exists(database);

    Begin(ReplacementStep::KeepPrevious, replacement);
    if (hasPrevious)
        KeepPrevious(database, previous);
    bool swapped = false;
    try {
        Begin(ReplacementStep::Swap, replacement);
        Swap(newFile, database, replacement.swapFailure);
        swapped = true;
        Begin(ReplacementStep::Connect, replacement);
        replacement.connect ? replacement.connect() : connection.open();
        Begin(ReplacementStep::CleanUp, replacement);
    } catch (...) {
        connection.close();
        if (hasPrevious && swapped)
            RenameOver(previous, database);
        else if (hasPrevious)
            QFile::remove(previous);
        else
            QFile::remove(database);
        throw;
    }
    if (hasPrevious)
        QFile::remove(previous);
}

/// The folder beside the database in which its new file is made. The engine and gbak make their files readable by the
/// group, whatever the umask, and take seconds to write them; in a folder that only the user may enter, nobody else
/// reads a copy of the records meanwhile.
QString WorkFolder(const QString& database) {
    return database + ".work";
}

/// Where the database is a link, say to a synchronised folder, the file behind it is replaced and the link stays.
QString FileBehind(const QString& path) {
    const QFileInfo file(path);
    return file.isSymLink() ? file.symLinkTarget() : file.filePath();
}

} // namespace

void ReplaceDatabase(Connection& connection, const Replacement& replacement) {
    const QString database = FileBehind(connection.path());
    WhileClosed(connection, [&] {
        Begin(ReplacementStep::SafetyCopy, replacement);
        if (replacement.safetyCopy && QFile::exists(database))
            replacement.safetyCopy();

        Begin(ReplacementStep::Produce, replacement);
        EnsureFolder(QFileInfo(database).absolutePath());
        const QString folder = WorkFolder(database);
        EnsureFolder(folder, FileAccess::Private);
        const auto removeFolder = qScopeGuard([&] { QDir().rmdir(folder); });
        const QString name =
            replacement.newFileName.isEmpty() ? QFileInfo(database).fileName() + ".new" : replacement.newFileName;
        const WorkFile newFile(AvoidSource(QDir(folder).filePath(name), replacement));
        replacement.produce(newFile.path());
        // The engine and gbak make their files readable by the group, whatever the umask.
        MakePrivate(newFile.path());
        PutInPlace(connection, newFile.path(), database, replacement);
    });
}

void RemoveReplacementLeftovers(const QString& path) {
    const QString database = FileBehind(path);
    if (IsAttached(database))
        return;
    QStringList leftovers;
    for (const QString& file :
         {database + ".new", SiblingPath(database, CompactedFileName), SiblingPath(database, CompactionBackupName),
          SiblingPath(database, MigrationBackupName)})
        leftovers << file << file + '~';
    if (QFile::exists(database))
        leftovers << database + ".old" << database + ".old~";
    for (const QString& file : leftovers)
        QFile::remove(file);
    if (const QFileInfo folder(WorkFolder(database)); folder.isDir() && !folder.isSymLink())
        QDir(folder.filePath()).removeRecursively();
}

} // namespace karvon::db
