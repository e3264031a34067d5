/*
 * Binds the commands that open bundled documents, program folders, the help and the product page,
 * and the one that deletes the database. Documents and folders both end in OpenPath, which reports
 * a missing path instead of opening it. Deleting the database asks first and then closes the
 * window for a restart.
 */
#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "foundation/db/connection.h"
#include "foundation/lang/texts.h"
#include "shell/bindings/bindings.h"
#include "shell/main_window.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/help.h"
#include "ui/prompts.h"

#include <QFileInfo>

namespace karvon {
namespace {

void OpenPath(QWidget* parent, const QString& path) {
    if (!QFileInfo::exists(path))
        ShowErrorMessage(parent, WithColon(lng::Dialogs("FileDoesntExists")) + ' ' + path);
    else
        OpenFile(parent, path);
}

// The handler keeps the bare pointer, not a copy of the text, so name must outlive the command;
// string literals do.
void BindDocument(TfmMain& window, Command command, const char* name) {
    window.bind(command, [&window, name] { OpenPath(&window, AppPath("doc") + name); });
}

// The folder is passed as a function and asked for at each use, so the database folder, for
// example, follows the path of the current connection. EnsureFolder has to come before OpenPath,
// which turns down a path that does not exist.
void BindFolder(TfmMain& window, Command command, const std::function<QString()>& folder) {
    window.bind(command, [&window, folder] {
        EnsureFolder(folder());
        OpenPath(&window, WithTrailingSlash(folder()));
    });
}

void SmazDB(TfmMain& window) {
    const QString title = lng::Dialogs("ConfirmDBDeletion");
    Message question{
        Message::Kind::Question, lng::Dialogs("DeleteDBQuestion"), title, {lng::Buttons("Yes"), lng::Buttons("No")}};
    // Counts from 0 in the button list, so 1 preselects No. Just the answer 0, Yes, goes on to the
    // deletion.
    question.defaultButton = 1;
    if (Ask(&window, question) != 0)
        return;
    // If the drop fails with an Error, the reason is shown and the window stays open without a
    // restart.
    try {
        window.db().drop();
    } catch (const Error& error) {
        return ShowErrorMessage(&window, lng::Dialogs("DBCannotBeDeleted").format(FailureText(error)),
                                lng::Dialogs("Error"));
    }
    ShowInformation(&window, lng::Dialogs("KVWillBeRestarted"), title);
    window.closeForRestart();
}

} // namespace

void BindUtilities(TfmMain& window) {
    BindDocument(window, Command::AlcoholSheet, "alkoholmetr-cesky.xls");
    BindDocument(window, Command::AccidentRecord, "zaznam-o-nehode.pdf");
    BindDocument(window, Command::FirstAidCard, "prvni-pomoc-pri-nehode.pdf");
    BindFolder(window, Command::BrowseExports, ExportDir);
    BindFolder(window, Command::BrowseBackups, BackupDir);
    BindFolder(window, Command::BrowseDatabase, [&window] { return QFileInfo(window.db().path()).absolutePath(); });
    BindFolder(window, Command::BrowseTemplates, TemplatesDir);
    window.bind(Command::Help, [&window] { OpenHelp(&window); });
    window.bind(Command::ProductSite, [&window] { OpenProductPage(&window); });
    window.bind(Command::DeleteDatabase, [&window] { SmazDB(window); });
}

} // namespace karvon
