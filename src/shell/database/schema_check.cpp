#include "shell/database/schema_check.h"

#include "foundation/db/backup.h"
#include "foundation/db/migration.h"
#include "foundation/db/schema.h"
#include "foundation/db/upgrade.h"
#include "shell/startup/options.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <optional>

namespace karvon {
namespace {

bool IsCheckSkipped() {
    return HasOption("nocheck") || HasOption("nodbcheck");
}

bool IsOutdated(QWidget* parent, db::Connection& db) {
    if (db::Read(db, db::PredatesVersions))
        ShowErrorMessage(parent, lng::Dialogs("OldDBVersionContactAuthor"));
    const std::optional<db::SchemaVersion> version = db::Read(db, db::ReadSchemaVersion);
    return version && db::NeedsUpgrade(*version);
}

void Upgrade(QWidget* parent, db::Connection& db) {
    const WaitNotice notice(parent, lng::Dialogs("UpdateInProgressStandBy"));
    db::UpgradeSchema(db);
}

/// The indexes only make reading faster, so a database that cannot take them, such as a read-only one, is used
/// without them. Building them over years of trips takes a while, which the user is shown rather than a still window.
/// A database of another version than ours, such as one that a newer program wrote, is used as it is: its own program
/// may hold other objects under these names, or check that its file holds nothing else.
void TryAddingReadingIndexes(QWidget* parent, db::Connection& db) {
    std::optional<WaitNotice> notice;
    try {
        if (db::Read(db, db::ReadSchemaVersion) != db::CurrentSchema)
            return;
        db::AddReadingIndexes(db, [&](qsizetype done, qsizetype total) {
            if (!notice)
                notice.emplace(parent, lng::Dialogs("UpdateInProgressStandBy"));
            notice->setProgress(done, total);
        });
    } catch (const db::DatabaseError&) {
    }
}

} // namespace

bool MigrateOldDatabase(QWidget* parent, db::Connection& db) {
    ShowInformation(parent, lng::Dialogs("OldDBFoundMustUpdate"), lng::Dialogs("Info"));
    try {
        WaitNotice notice(parent, lng::Dialogs("UpdateInProgressStandBy"));
        db::MigrateOldFormat(db, [&](const QString& text) { notice.setText(text); });
        return true;
    } catch (const db::SafetyCopyError& error) {
        ShowErrorMessage(parent, error.message());
    } catch (const Error& error) {
        ShowErrorMessage(parent, lng::Dialogs("CantConnectToDBW").text() + '\n' + error.message());
    }
    return false;
}

bool OverVerziDB(QWidget* parent, db::Connection& db) {
    if (IsCheckSkipped())
        return true;
    // The upgrade stores texts in the database, for good.
    if (LangFilePath(CurrentLanguage()).isEmpty()) {
        ShowErrorMessage(parent, lng::Dialogs("CantOpenLangFile", "The language file could not be opened.").text() +
                                     '\n' + lng::Dialogs("ProgWillBeTerminated", "The program will now close."));
        return false;
    }
    // A database whose version cannot even be read stays open, so that it can be repaired or a backup restored.
    bool outdated = false;
    RunGuarded(parent, lng::Dialogs("CantTransferDB"), [&] { outdated = IsOutdated(parent, db); });
    if (!outdated) {
        TryAddingReadingIndexes(parent, db);
        return true;
    }
    try {
        db::MakeSafetyCopy(db, lng::Other("BeforeDBTransfer"));
        Upgrade(parent, db);
        TryAddingReadingIndexes(parent, db);
        return true;
    } catch (const db::SafetyCopyError& error) {
        ShowErrorMessage(parent, error.message());
    } catch (const Error& error) {
        ShowErrorReport(parent, lng::Dialogs("CantTransferDB"), error,
                        {.closing = lng::Dialogs("ProgWillBeTerminated")});
    }
    return false;
}

void ConnectFreshCopy(QWidget* parent, db::Connection& db) {
    db.open();
    if (!IsCheckSkipped() && IsOutdated(parent, db))
        Upgrade(parent, db);
    TryAddingReadingIndexes(parent, db);
}

} // namespace karvon
