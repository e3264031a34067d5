/*
 * Copies the closed database file to a timestamped name in the backup folder, checks the pages of
 * that copy, and decides by the kind of backup what becomes of a damaged one. MakeSafetyCopy takes
 * the same path and turns file failures into SafetyCopyError. The extension steers what follows:
 * automatic pruning matches only .bkp names, so a copy written or renamed as .bak stays out of it,
 * while ListBackups finds both.
 */
#include "foundation/db/backup.h"

#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/zip_writer.h"
#include "foundation/lang/failure_texts.h"
#include "foundation/lang/texts.h"

#include <QDir>

namespace karvon::db {
namespace {

constexpr auto AllFiles = QDir::Files | QDir::Hidden;

} // namespace

QString BackupDatabase(Connection& connection, const QString& description, BackupKind kind) {
    const QString timestamp = FileNameTimestamp();
    // The values go in by one call of arg, so a "%3" inside the description stays plain text.
    const auto pathOf = [&](const QString& text, const char* extension) {
        return BackupDir() + QString("Karvon (%1) -%2-.%3").arg(timestamp, SafeFileName(text), extension);
    };
    const QString copy = pathOf(description, kind == BackupKind::User ? "bak" : "bkp");
    EnsureFolder(BackupDir(), FileAccess::Private);
    WhileClosed(connection, [&] { CopyDatabaseFile(connection.path(), copy); });
    // The copy is read, not the file: it is what a restore would bring back.
    const std::optional<QString> damage = FindDamagedPages(copy, [&] { return CopyReadsEveryPage(copy); });
    if (!damage)
        return copy;
    if (kind != BackupKind::Safety) {
        QFile::remove(copy);
        throw DatabaseError(*damage, 0, true);
    }
    // The last state of the file before it is replaced, kept for good: in the rotation it would push out the oldest
    // sound copy.
    const QString kept = pathOf(description + ", " + lng::Other("DamagedCopy"), "bak");
    RenameOver(copy, kept);
    return kept;
}

SafetyCopyError::SafetyCopyError(const QString& reason)
    : Error(QStringList{lng::Dialogs("CantBackupDBActionTerminate"), reason}.join('\n').trimmed()) {}

void MakeSafetyCopy(Connection& connection, const QString& description) {
    try {
        // A damaged database does not stop the job: for this kind BackupDatabase returns the kept
        // .bak instead of throwing.
        std::ignore = BackupDatabase(connection, description, BackupKind::Safety);
    } catch (const WriteError& error) {
        throw SafetyCopyError(WriteFailureText(error));
    } catch (const FileError& error) {
        throw SafetyCopyError(error.message());
    }
}

void PruneAutomaticBackups() {
    // Nothing is deleted before the user has chosen a count, whatever the settings dialog proposes.
    PruneBackups(BackupDir(), "Karvon (*.bkp", settings::BackupCount.stored().value_or(0));
}

void PruneBackups(const QString& folder, const QString& mask, int keep) {
    if (keep <= 0)
        return;
    // Newest first, so mid(keep) is the surplus: of 5 files with keep 3 the 2 oldest go. A keep of
    // 0 would select them all, hence the return above.
    const QFileInfoList newestFirst = QDir(folder).entryInfoList({mask}, AllFiles, QDir::Time);
    for (const QFileInfo& file : newestFirst.mid(keep))
        QFile::remove(file.filePath());
}

QFileInfoList ListBackups() {
    EnsureFolder(BackupDir(), FileAccess::Private);
    const QDir folder(BackupDir());
    // An unreadable folder would give an empty list, which looks like having no backups.
    if (!folder.isReadable())
        throw FileError(folder.path(), EACCES);
    return folder.entryInfoList({"*.b??"}, AllFiles, QDir::Name | QDir::IgnoreCase);
}

bool PackDatabase(Connection& connection, const QString& archive, const std::function<void(double)>& progress,
                  const StopAsked& stop) {
    RefuseToOverwriteDatabase(connection, archive);
    bool packed = false;
    WhileClosed(connection, [&] {
        // The entry is named DatabaseFileName whatever the file on disk is called.
        packed = WriteZip(archive, {{connection.path(), DatabaseFileName}}, progress, stop);
    });
    return packed;
}

} // namespace karvon::db
