/*
 * Obtains a database when none was found. The dialog's answer leads to building a new file, taking
 * one over, or switching to one in another folder. Building and switching both connect through
 * `OpenDatabase`, so their file passes the same schema check as at any other start.
 */
#include "shell/startup/first_database.h"

#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/schema.h"
#include "foundation/lang/failure_texts.h"
#include "shell/database/database_commands.h"
#include "shell/startup/connect.h"
#include "shell/startup/no_database_dialog.h"
#include "shell/support/diagnostics.h"
#include "shell/support/support_dialog.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QDir>
#include <QScopeGuard>

namespace karvon {
namespace {

/// The file gets the database's name only once it is whole, so no later start meets half of one.
QString TemporaryPathFor(const QString& target) {
    const QFileInfo file(target);
    // For `a/base.fdb` this is `a/base.tmp.fdb`: the same folder, so the later rename stays within
    // one file system.
    return file.dir().filePath(file.completeBaseName() + ".tmp.fdb");
}

void VytvorDB(const QString& target) {
    const QString temporary = TemporaryPathFor(target);
    // Declared before `fresh`, so it runs after that connection is gone, whichever step throws.
    // After a successful rename nothing bears this name any more, and the removal does nothing.
    const auto removeRest = qScopeGuard([&] { QFile::remove(temporary); });
    db::Connection fresh(temporary);
    fresh.create();
    db::VytvorTabulky(fresh);
    db::NaplnTabulky(fresh);
    fresh.close();
    try {
        RenameOver(temporary, target);
    } catch (const FileError& error) {
        throw Error(lng::Dialogs("CantRenameTempDB").text() + '\n' + FileFailureText(error));
    }
}

bool CreateDatabase(db::Connection& db) {
    try {
        VytvorDB(db.path());
    } catch (const db::SchemaError& error) {
        ShowErrorMessage(nullptr, error.message());
        return false;
    } catch (const std::exception& error) {
        const auto support = [&](const Failure& failure) {
            WriteToAuthor(nullptr, DiagnosticSummary(db, 0), &failure);
        };
        ShowErrorReport(nullptr, lng::Dialogs("CantCreateDB"), error, {.support = support});
        return false;
    }
    // Only the temporary connection has been open so far; `db` connects to the finished file here.
    return PripojDB(nullptr, db);
}

bool TakeOverDatabase(db::Connection& db) {
    const bool knowsWhere = Confirm(nullptr, lng::Dialogs("dlgNoDBDBBackupDirQuestion"), lng::Dialogs("ChooseDBGet"));
    return TakeOverFile(nullptr, db, knowsWhere ? ChooseDatabaseFile(nullptr) : SearchForDatabase(nullptr, db));
}

void MoveDataDir(const QString& folder) {
    SetDataDir(folder);
    settings::DatabaseFolder.set(DataDir());
    // No separator is added, so this relies on `DataDir()` ending with a slash.
    settings::ExportFolder.set(DataDir() + "export");
    settings::BackupFolder.set(DataDir() + "backup");
    EnsureFolderOrSay(nullptr, ExportDir());
    EnsureFolderOrSay(nullptr, BackupDir(), FileAccess::Private);
    SaveSettingsFile(nullptr);
}

bool UseDatabaseElsewhere(db::Connection& db) {
    const QString chosen = ChooseFileToOpen(nullptr, lng::Dialogs("ChooseDBFile"),
                                            {FileFilter(lng::Dialogs("KVDBFiles"), db::DatabaseFileName),
                                             FileFilter(lng::Dialogs("KVDBFiles"), "*.fdb *.FDB")});
    if (chosen.isEmpty())
        return false;
    const QFileInfo file(chosen);
    bool connected = false;
    RunGuarded(nullptr, lng::Dialogs("CantOpenDB"), [&] {
        // The name must match apart from its case: only the folder is stored, and a later start
        // appends the fixed name itself.
        if (file.fileName().compare(db::DatabaseFileName, Qt::CaseInsensitive) != 0)
            throw Error(lng::Dialogs("CantOpenDB").text() + " (" + db::DatabaseFileName + ')');
        // Uses the program's spelling of the name. Where case matters, a file chosen in another
        // case is missing under it, which the next test reports.
        db.setPath(file.dir().filePath(db::DatabaseFileName));
        if (!QFile::exists(db.path()))
            throw Error(lng::Dialogs("FileNotFound").text() + ": " + db.path());
        connected = OpenDatabase(nullptr, db);
    });
    // The stored folders change only after the database has opened, so a failed attempt leaves
    // them as they were.
    if (connected) {
        MoveDataDir(file.absolutePath());
        ShowInformation(nullptr, lng::Dialogs("DBOpenedSetAndChangedDirs"));
    }
    return connected;
}

} // namespace

bool ObtainFirstDatabase(db::Connection& db) {
    TfmNeniDB question;
    RunModal(question);
    switch (question.choice()) {
    case NoDbChoice::Create:
        return CreateDatabase(db);
    case NoDbChoice::TakeOver:
        return TakeOverDatabase(db);
    case NoDbChoice::UseElsewhere:
        return UseDatabaseElsewhere(db);
    case NoDbChoice::Exit:
        break;
    }
    return false;
}

} // namespace karvon
