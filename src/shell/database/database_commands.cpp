/*
 * Carries out the user's commands on the database file: backing up, restoring, packing,
 * compacting, diagnosing and finding another file to take over. The work itself is done by
 * functions of the db namespace, while the code here asks, shows a notice and reports the outcome.
 * A restored backup and a file taken over both go through ReplaceWithCopy. Failures reach the user
 * through RunGuarded, RunReplacing or a local handler, except in CreateSafetyBackup, which lets
 * them pass to its caller so that the planned change does not go ahead.
 */
#include "shell/database/database_commands.h"

#include "foundation/common/process.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/backup.h"
#include "foundation/db/compaction.h"
#include "foundation/db/take_over.h"
#include "shell/database/backup_manager_dialog.h"
#include "shell/database/diagnostics_dialog.h"
#include "shell/database/finder_dialog.h"
#include "shell/database/schema_check.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>

namespace karvon {
namespace {

/// Asks for the description of a backup.
class DescriptionDialog : public Dialog {
public:
    explicit DescriptionDialog(QWidget* parent) : Dialog(parent, lng::Dialogs("dlgBMCaption")) {
        // The description becomes a part of the file name, which holds 255 bytes.
        constexpr int LongestDescription = 100;
        // The limit counts characters, not bytes: a hundred letters of two bytes each in UTF-8
        // take 200 bytes and leave 55 for the rest of the name.
        description_->setMaxLength(LongestDescription);
        description_->setMinimumWidth(360);
        QLabel* prompt = MakeLabel(WithColon(lng::Dialogs("dlgBMEnterBkpDescription")));
        prompt->setBuddy(description_);
        content()->addWidget(prompt);
        content()->addWidget(description_);
        addOkCancel();
    }

    QString description() const {
        const QString typed = description_->text().trimmed();
        // A description that is empty or only blanks is replaced by the default one.
        return typed.isEmpty() ? lng::Other("BackupDBUser").text() : typed;
    }

private:
    QLineEdit* description_ = Make<QLineEdit>("edPopis");
};

/// Leaves the last word of a job on the screen long enough to be read.
void Announce(WaitNotice& notice, const QString& text) {
    notice.setText(text);
    QEventLoop pause;
    // The timer ends the loop after a second. A plain sleep would block the thread that has to
    // paint the new text.
    QTimer::singleShot(std::chrono::seconds(1), &pause, &QEventLoop::quit);
    RunWhileBusy(pause);
}

/// As `RunGuarded`, for a job that begins with a safety copy.
bool RunReplacing(QWidget* parent, TextKey failure, const std::function<void()>& job) {
    // A failed safety copy is told by its own message under a warning title; any other failure
    // gets a full report headed by the caller's text. Either way the result is false.
    try {
        job();
        return true;
    } catch (const db::SafetyCopyError& error) {
        ShowErrorMessage(parent, error.message(), lng::Other("Warning"));
    } catch (const std::exception& error) {
        ShowErrorReport(parent, failure, error);
    }
    return false;
}

bool ReplaceWithCopy(QWidget* parent, db::Connection& db, const QString& source, TextKey success, TextKey failure) {
    // An empty source means that the user cancelled, and the database cannot be replaced with
    // itself. Neither is reported as an error.
    if (source.isEmpty() || db::IsSameFile(source, db.path()))
        return false;
    // Checked before anything touches the current database.
    if (!QFile::exists(source)) {
        ShowErrorMessage(parent, failure);
        return false;
    }
    const bool replaced = RunReplacing(parent, failure, [&] {
        // The notice belongs to the job, so its life is over before the message of success or
        // failure is shown.
        const WaitNotice notice(parent, lng::Dialogs("CopyingDatabase"));
        db::TakeOverDatabase(db, source, [&] { ConnectFreshCopy(parent, db); });
    });
    if (replaced)
        ShowInformation(parent, success);
    return replaced;
}

/// A copy of a file that is damaged, or no database at all, would push the good backups out. What is wrong with it is
/// for the connection to tell right after.
bool OpensWhole(db::Connection& db) {
    // Every way out closes the connection, because the backup at start works on a closed database.
    // A database error means "not whole"; any other exception goes on to the caller after the
    // closing.
    try {
        db.open();
        db.checkIntact();
        db.close();
        return true;
    } catch (const db::DatabaseError&) {
        db.close();
        return false;
    } catch (...) {
        db.close();
        throw;
    }
}

} // namespace

void CreateUserBackup(QWidget* parent, db::Connection& db) {
    DescriptionDialog dialog(parent);
    if (!RunModal(dialog))
        return;
    RunGuarded(parent, lng::Dialogs("CantBackupDB"), [&] {
        WaitNotice notice(parent, lng::Dialogs("CreatingBackup"));
        try {
            std::ignore = db::BackupDatabase(db, dialog.description(), db::BackupKind::User);
        } catch (const db::DatabaseError& error) {
            // Only damage gets the special message. Other database errors go on to RunGuarded,
            // which reports them under the general text.
            if (!error.damaged())
                throw;
            // The notice would otherwise still be up behind the error message. The return leaves
            // the job, so no success is announced.
            notice.close();
            return ShowErrorMessage(parent, lng::Dialogs("CantBackupDamagedDB").format(error.message()));
        }
        Announce(notice, lng::Dialogs("DBBackupCreated"));
    });
}

bool ChooseRestoreOverDamage(QWidget* parent, const db::Connection& db, const QString& reason) {
    constexpr int openBackups = 0;
    const Message question{Message::Kind::Error,
                           lng::Dialogs("DBFileDamaged").format(QDir::toNativeSeparators(db.path()), reason),
                           lng::Dialogs("DBFileDamagedTitle"),
                           {lng::Dialogs("DBFileDamagedOpenBackups"), lng::Dialogs("DBFileDamagedEnd")}};
    // The answer is the index of the button, 0 being the first one listed. Any other answer counts
    // as ending the program.
    return Ask(parent, question) == openBackups;
}

std::optional<QString> BackUpAtStart(QWidget* parent, db::Connection& db) {
    // The setting is tested first, so the file is not even opened when no backup is wanted.
    if (!settings::BackupAtStart.get() || !OpensWhole(db))
        return std::nullopt;
    std::optional<QString> copy;
    RunGuarded(parent, lng::Dialogs("CantBackupDB"), [&] {
        try {
            copy = db::BackupDatabase(db, lng::Other("BackupDBAutomat"), db::BackupKind::Automatic);
        } catch (const db::DatabaseError& error) {
            // The connection that follows tells of the damage and offers the backups.
            if (!error.damaged())
                throw;
        }
    });
    // Still empty when the backup failed, whether the failure was reported or left to the
    // connection.
    return copy;
}

bool CreateSafetyBackup(QWidget* parent, db::Connection& db, const QString& description) {
    const WaitNotice notice(parent, lng::Dialogs("CreatingBackup"));
    std::ignore = db::BackupDatabase(db, description, db::BackupKind::Safety);
    // The result is never false: a failure leaves by an exception before this line, and the caller
    // must let it stop the change.
    return true;
}

void PackDatabase(QWidget* parent, db::Connection& db) {
    const QString archive = ChooseFileToSave(parent, lng::Dialogs("ChooseFile"),
                                             {FileFilter(lng::Dialogs("ZipFiles"), "*.zip")}, "karvon.zip");
    if (archive.isEmpty())
        return;
    if (!QFile::exists(db.path()))
        return ShowErrorMessage(parent, lng::Dialogs("FileNotFound").text() + ": " + db.path());
    const auto progressText = [](double percent) {
        // Whole percents are enough: 41.7 is shown as 42%.
        return FormatText("%s %.0f%%", lng::Dialogs("SavingData"), percent);
    };
    try {
        WaitNotice notice(parent, progressText(0));
        notice.offerCancel();
        // The same notice shows the progress and carries the user's wish to stop. When the packing
        // returns false, the command ends without announcing that it is done.
        if (db::PackDatabase(
                db, archive, [&](double percent) { notice.setText(progressText(percent)); }, notice.stopAsked()))
            Announce(notice, lng::Dialogs("Done"));
    } catch (const Error& error) {
        ShowErrorMessage(parent, FailureText(error));
    }
}

bool UdrzbaDB(QWidget* parent, db::Connection& db) {
    return RunReplacing(parent, lng::Dialogs("CantDoDBMaintenance"), [&] {
        // The first text speaks of a backup because the job begins with the safety copy; the
        // compaction then replaces it through the callback.
        WaitNotice notice(parent, lng::Dialogs("CreatingBackup"));
        db::CompactDatabase(
            db, [&](const QString& text) { notice.setText(text); }, notice.progress());
        Announce(notice, lng::Dialogs("DBMaintenanceCompleted"));
    });
}

bool ManageBackups(QWidget* parent, db::Connection& db, const std::function<void()>& showHelp) {
    TfmZaloha manager(parent, showHelp);
    // The replacing starts only after the dialog was accepted. The chosen path is a reference into
    // the dialog, which lives until the end of this function.
    return RunModal(manager) && ReplaceWithCopy(parent, db, manager.chosenFile(), lng::Dialogs("DBBackupRestored"),
                                                lng::Dialogs("CantRestoreDBBackup"));
}

bool ShowDiagnostics(QWidget* parent, db::Connection& db) {
    TfmDiag diagnostics(parent, db);
    RunModal(diagnostics);
    // Asked however the window was closed, since repairs, restores and scripts take effect while
    // it is open.
    return diagnostics.dataChanged();
}

bool TakeOverFile(QWidget* parent, db::Connection& db, const QString& source) {
    return ReplaceWithCopy(parent, db, source, lng::Dialogs("DBCopiedSet"), lng::Dialogs("CantGetDB"));
}

QString ChooseDatabaseFile(QWidget* parent) {
    return ChooseFileToOpen(parent, lng::Dialogs("ChooseDBBackupFile"),
                            {FileFilter(lng::Dialogs("KVDBFiles"), "*.fdb *.FDB"),
                             FileFilter(lng::Dialogs("KVBackupFiles"), "*.bkp *.bak *.BKP *.BAK"),
                             FileFilter(lng::Dialogs("AllFiles"), "*")});
}

QString SearchForDatabase(QWidget* parent, const db::Connection& db) {
    // The finder gets the current path only if that file exists, otherwise an empty text.
    TfmHledatDB finder(parent, QFile::exists(db.path()) ? db.path() : QString());
    return RunModal(finder) ? finder.chosenFile() : QString();
}

} // namespace karvon
