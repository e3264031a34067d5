/*
 * Builds the settings page for the export, database and backup folders. addFolder ties a field to
 * its browse button and registers what happens to it on restoring defaults and on saving. On
 * saving, the fields are stored first, and the folders are then created from the configured paths.
 */
#include "shell/settings/folders_page.h"

#include "foundation/common/paths.h"
#include "foundation/common/settings/general.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>

namespace karvon {

FolderSettings::FolderSettings() : SettingsPage(lng::Settings("Directories")) {
    QFormLayout* form = addSection(windowTitle());
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // The handler reads `exports_` only when clicked, by which time addFolder has returned and the
    // member is set; the two below work the same way.
    exports_ =
        addFolder(form, "ledExportCesta", lng::Settings("ExportDir"), settings::ExportFolder, DataDir() + "export/",
                  [this] { chooseDirectory(exports_, lng::Settings("ChooseExportDir")); });
    database_ = addFolder(form, "ledDBCesta", lng::Settings("DBDir"), settings::DatabaseFolder, DataDir(),
                          [this] { chooseDatabaseFolder(); });
    backups_ = addFolder(form, "ledBkpCesta", lng::Settings("BkpDir"), settings::BackupFolder, DataDir() + "backup/",
                         [this] { chooseDirectory(backups_, lng::Settings("ChooseBkpDir")); });
    addDefaultsButton("btStandardAdresare");
}

QLineEdit* FolderSettings::addFolder(QFormLayout* form, const QString& name, const QString& caption,
                                     const Setting<QString>& setting, const QString& standard,
                                     const std::function<void()>& choose) {
    // An empty field means the standard folder; a slash added to it would mean the root.
    const auto completed = [standard](const QString& text) {
        // " /data/db " becomes "/data/db/", and blanks alone give the standard folder.
        return text.trimmed().isEmpty() ? standard : WithTrailingSlash(text.trimmed());
    };
    auto* field = Make<QLineEdit>(name, completed(setting.get()));
    QToolButton* button = MakeToolButton(name + "Vybrat", icons::Folder, caption);
    connect(button, &QToolButton::clicked, this, choose);
    AddField(form, caption, field, {button});
    onDefaults([field, standard] { field->setText(standard); });
    // Runs long after this function has returned, so everything is captured by value. The
    // completed text is put back into the field, which then shows exactly what is stored.
    onSave([field, setting, completed] {
        field->setText(completed(field->text()));
        setting.set(field->text());
    });
    return field;
}

// False when the user chose nothing; the field is then unchanged, and chooseDatabaseFolder stops
// there.
bool FolderSettings::chooseDirectory(QLineEdit* field, const QString& title) {
    const QString folder = ChooseFolder(this, title, field->text());
    if (!folder.isEmpty())
        field->setText(WithTrailingSlash(folder));
    return !folder.isEmpty();
}

void FolderSettings::chooseDatabaseFolder() {
    const QString before = database_->text();
    if (!chooseDirectory(database_, lng::Settings("ChooseDBDir")))
        return;
    // Asked only when the folder really differs. The slash added by chooseDirectory makes the
    // joined path right: "/data/db/" gives "/data/db/backup/". Only the field changes here; the
    // setting waits for saving.
    if (database_->text() != before && Confirm(this, lng::Settings("ChangeDirsAutomatically")))
        backups_->setText(database_->text() + "backup/");
    ShowInformation(this, lng::Settings("ApplySettingsRestartProg"));
}

/// The folders are made now, so that one that cannot be is told while its setting is in sight, rather than at the next
/// export or backup. The settings are kept either way.
void FolderSettings::save() {
    SettingsPage::save();
    const QString exports = ExportDir();
    // Looked up before the folder is made, since afterwards it would exist in either case. The
    // warning appears only for a folder that was missing and has now been created.
    const bool missing = !QFileInfo::exists(exports);
    if (EnsureFolderOrSay(this, exports) && missing)
        ShowWarning(this, lng::Settings("ExportDirDoesntExists"));
    EnsureFolderOrSay(this, ConfiguredDatabaseDir(), FileAccess::Private);
    EnsureFolderOrSay(this, BackupDir(), FileAccess::Private);
}

} // namespace karvon
