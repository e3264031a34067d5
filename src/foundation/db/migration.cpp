/*
 * Turns a database of the previous engine into one of the current engine by way of a backup: the
 * old gbak writes it, the current one restores it. MigrateOldFormat wraps this in ReplaceDatabase,
 * which calls the two lambdas for the safety copy and the new file.
 */
#include "foundation/db/migration.h"

#include "foundation/common/files.h"
#include "foundation/db/backup.h"
#include "foundation/db/gbak.h"
#include "foundation/db/replacement.h"

namespace karvon::db {

bool IsOldFormatError(const DatabaseError& error) {
    return error.message().contains("unsupported on-disk structure", Qt::CaseInsensitive);
}

void ConvertOldFormat(const QString& oldFile, const QString& newFile, const std::function<void()>& halfway) {
    const auto run = [](GbakMode mode, const QStringList& arguments, TextKey failure) {
        RunGbakOrThrow(mode, arguments, [&](const QString& output) {
            return failure.text() + '\n' + lng::Dialogs("ErrorDetail") + ' ' + output;
        });
    };
    const WorkFile backup(SiblingPath(newFile, MigrationBackupName));
    // gbak writes into the file it finds, keeping its rights; its own would follow the umask.
    CreatePrivateFile(backup.path());
    // The written file stands last in both calls, because RunGbakOrThrow checks the folder of the
    // last argument.
    run(GbakMode::OldEngine, {"-b", "-user", AdminUser, oldFile, backup.path()}, lng::Dialogs("GbakExportFB21Failed"));
    if (halfway)
        halfway();
    run(GbakMode::Current, {"-c", "-user", AdminUser, backup.path(), newFile}, lng::Dialogs("GbakRestoreFB3Failed"));
}

void MigrateOldFormat(Connection& connection, const Progress& progress) {
    int step = 0;
    // Step 1 is the safety copy, 2 the backup, 3 the restore, told through halfway, and 4 comes
    // once the new file is written.
    const auto nextStep = [&] {
        progress(lng::Dialogs("UpdateInProgressStandBy").text() + QString("...%1/4").arg(++step));
    };
    const auto safetyCopy = [&] {
        nextStep();
        MakeSafetyCopy(connection, lng::Other("BeforeDBTransfer").text() + "_v1");
    };
    const auto produce = [&](const QString& newFile) {
        nextStep();
        ConvertOldFormat(connection.path(), newFile, nextStep);
        nextStep();
    };
    ReplaceDatabase(connection, {.safetyCopy = safetyCopy, .produce = produce});
}

} // namespace karvon::db
