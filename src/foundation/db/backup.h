#pragma once

#include "foundation/common/steps.h"
#include "foundation/db/database_files.h"

#include <optional>

#include <QFileInfo>

namespace karvon::db {

/// The user's own backups (".bak") are kept for good; automatic and safety copies (".bkp") are pruned.
enum class BackupKind { User, Automatic, Safety };

/// Copies the database file into the backup folder, which only the user may enter, closing the connection meanwhile.
/// Returns the copy, which only the user may read. Throws `FileError`, `WriteError` when the disk refused it; a
/// failure leaves no part of a copy. A copy of a damaged file would push a sound backup out, or be restored in its
/// place: it is not made, which throws a damaged `DatabaseError`, except a safety copy, which is then kept for good as
/// a user's backup that says it is damaged.
QString BackupDatabase(Connection& connection, const QString& description, BackupKind kind);

/// The safety copy before a risky job failed, so the job was not begun. The message says just that, and why.
class SafetyCopyError : public Error {
public:
    explicit SafetyCopyError(const QString& reason = {});

    QString kind() const override { return "SafetyCopyError"; }
};

/// An automatic backup that has to succeed. Throws `SafetyCopyError`.
void MakeSafetyCopy(Connection& connection, const QString& description);

/// Leaves only as many automatic backups as the settings ask for.
void PruneAutomaticBackups();

/// Deletes the oldest files that match the mask until `keep` remain; 0 keeps them all.
void PruneBackups(const QString& folder, const QString& mask, int keep);

/// The backups in the backup folder, which is created when missing. Throws `FileError`.
QFileInfoList ListBackups();

/// Packs the database file into a ZIP archive, closing the connection meanwhile; false when `stop` ended it, which
/// leaves no archive.
bool PackDatabase(Connection& connection, const QString& archive, const std::function<void(double percent)>& progress,
                  const StopAsked& stop = {});

} // namespace karvon::db
