#include "shell/startup/startup.h"

#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "foundation/common/settings/setting.h"
#include "foundation/common/units.h"
#include "foundation/common/version.h"
#include "foundation/db/backup.h"
#include "foundation/db/replacement.h"
#include "shell/database/database_commands.h"
#include "shell/main_window.h"
#include "shell/startup/connect.h"
#include "shell/startup/first_database.h"
#include "shell/startup/language.h"
#include "shell/startup/options.h"
#include "shell/startup/orderly_end.h"
#include "shell/startup/rate_files.h"
#include "shell/startup/single_instance.h"
#include "ui/document_slots.h"
#include "ui/guard.h"
#include "ui/help.h"
#include "ui/online.h"
#include "ui/prompts.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

namespace karvon {
namespace {

/// Returns whether the folder can be written to.
bool PrepareDataDir(const QString& folder) {
    SetDataDir(folder);
    try {
        EnsureFolder(DataDir(), FileAccess::Private);
        EnsureFolder(DataDir() + "backup", FileAccess::Private);
    } catch (const FileError&) {
        return false;
    }
    QDir().mkpath(DataDir() + "export");
    const QFileInfo info(DataDir());
    return info.isDir() && info.isWritable();
}

void ChooseLanguageOnce() {
    if (IsLanguageChosen())
        return;
    TfmVyberJazyk chooser;
    if (RunModal(chooser)) {
        // Written now: a logout that ends the program before it ends by itself must not ask again.
        try {
            FlushSettings();
        } catch (const Error&) {
            // Reported when the program ends, as every other setting.
        }
    }
    LoadLanguage();
}

/// Connects and reads what shows whether the file is whole. A damage is returned, with the connection closed; any
/// other failure is reported, and leaves the connection closed too.
std::optional<db::DatabaseError> Connect(db::Connection& db) {
    std::optional<db::DatabaseError> damage;
    RunGuarded(nullptr, lng::Dialogs("CantConnectToDBW"),
               [&] {
                   try {
                       // Before the schema check, which would upgrade a damaged file.
                       OpenDatabase(nullptr, db, [&] { db.checkIntact(); });
                   } catch (const db::DatabaseError& error) {
                       db.close();
                       if (!error.damaged())
                           throw;
                       damage = error;
                   } catch (...) {
                       // A check that could not be made, such as one without room for its copy: the file is not
                       // to be written into either.
                       db.close();
                       throw;
                   }
               },
               {.closing = {}});
    return damage;
}

/// The copy that the backup at this start made, until the file has proved sound. A copy of a damaged file would
/// otherwise stand as the newest backup, the one that the user is told to restore.
std::optional<QString> startCopy;

/// Tells that the file is damaged and offers the backups; true when the user chose them. The connection is closed
/// afterwards, whether a backup was restored or not.
bool OfferBackups(db::Connection& db, const QString& damage) {
    if (startCopy)
        QFile::remove(*std::exchange(startCopy, std::nullopt));
    if (!ChooseRestoreOverDamage(nullptr, db, damage))
        return false;
    ManageBackups(nullptr, db, [] { OpenHelp(nullptr); });
    db.close();
    return true;
}

/// Nothing is ever written into a damaged file: the user restores a backup over it, or the program ends.
bool ConnectUndamaged(db::Connection& db) {
    while (const std::optional<db::DatabaseError> damage = Connect(db)) {
        if (!OfferBackups(db, damage->message()))
            return false;
    }
    return db.isOpen();
}

bool OpenExistingDatabase(db::Connection& db) {
    startCopy = BackUpAtStart(nullptr, db);
    if (!ConnectUndamaged(db))
        return false;
    // Only now: copies of a file that cannot be opened must not push the good backups out.
    if (startCopy)
        db::PruneAutomaticBackups();
    return true;
}

struct WindowEnd {
    bool restart = false;
    /// The window's first reads found the file damaged, which no check at connecting sees, such as a garbled page of
    /// the vehicles. The window is then gone before anything could be written.
    std::optional<QString> damage;
};

WindowEnd ShowMainWindow(db::Connection& db, InstanceServer& server) {
    auto firstReads = std::make_optional<DamageWatch>();
    TfmMain window(db);
    QObject::connect(&server, &InstanceServer::activationRequested, &window, [&] { ActivateMainWindow(&window); });
    if (!firstReads->damage()) {
        window.show();
        // The reads that wait for the window to be shown.
        KeepPainting();
    }
    if (firstReads->damage())
        return {.damage = firstReads->damage()};
    // From now on the window itself answers a damage that a later read meets.
    firstReads.reset();
    startCopy.reset();
    // An end asked for while the window was prepared ended no loop yet.
    if (!EndRequested())
        QApplication::exec();
    if (!window.restartWanted())
        window.saveLayout();
    return {.restart = window.restartWanted()};
}

/// Shows the main window until it is closed. Returns whether the program is to start again.
bool RunMainWindow(db::Connection& db, InstanceServer& server) {
    for (;;) {
        const WindowEnd end = ShowMainWindow(db, server);
        if (!end.damage)
            return end.restart;
        db.close();
        if (!OfferBackups(db, *end.damage) || !ConnectUndamaged(db))
            return false;
    }
}

void StartAgain() {
    QStringList arguments{"-delayed"};
    if (PortableMode())
        arguments << "-flash";
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

} // namespace

bool StartUp(const QString& dataDir, db::Connection& db) {
    const bool writable = PrepareDataDir(dataDir);
    OpenSettings(DataDir() + "karvon.ini");
    LoadLanguage();
    if (const std::optional<qint64> size = RefusedSettingsSize())
        ShowWarning(nullptr,
                    lng::Dialogs("SettingsFileTooLarge")
                        .format(QDir::toNativeSeparators(DataDir() + "karvon.ini"), FormatNumber(*size >> 20)));
    LoadConsumptionUnit();
    db.setPath(ConfiguredDatabaseDir() + db::DatabaseFileName);

    const bool exists = QFile::exists(db.path());
    if (!writable && !exists) {
        ShowErrorMessage(nullptr, lng::Dialogs("CantUseDataDir").format(DataDir()));
        return false;
    }
    ChooseLanguageOnce();
    if (EndRequested())
        return false;
    // No other instance runs on this data folder by now, so what a killed one left beside the database can go; of what
    // is shared with instances on other folders, only what ended runs left.
    db::RemoveReplacementLeftovers(db.path());
    RemoveOpenedDocuments();
    RemoveLeftoversOfEndedRuns();
    if (!(exists ? OpenExistingDatabase(db) : ObtainFirstDatabase(db)) || EndRequested())
        return false;
    if (const auto problem = CopyRateFiles(QFileInfo(db.path()).absolutePath()))
        ShowProblem(nullptr, *problem);
    return true;
}

int RunProgram() {
    if (SingleInstanceCheck())
        return EXIT_SUCCESS;
    EndOrderlyOnRequest();
    InstanceServer server;
    QObject::connect(&server, &InstanceServer::activationRequested, [] { ActivateMainWindow(nullptr); });
    InitIcons();
    InstallHttpWaitNotice();
    QApplication::setWindowIcon(icons::Logo);

    bool restart = false;
    const bool ranToItsEnd = RunGuarded(nullptr, ProductName, [&] {
        db::Connection db;
        if (StartUp(PortableMode() ? ProgramDir() : AppDataDir() + ProductName, db))
            restart = RunMainWindow(db, server);
    });
    // The user heard at the start that a refused settings file keeps what it holds.
    if (!RefusedSettingsSize())
        SaveSettingsFile(nullptr);
    RemoveOpenedDocuments();
    server.close();
    if (restart)
        StartAgain();
    return ranToItsEnd ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace karvon
