/*
 * Shows the backups in a sortable grid, from which the user can delete one or all, or choose one.
 * loadBackupList is the single way the grid is filled: it runs at the start, on refresh and after
 * each deletion, and ends by matching the buttons to the content. Nothing is restored here; save()
 * only keeps the path of the confirmed file, and ManageBackups does the replacing once the dialog
 * has been accepted.
 */
#include "shell/database/backup_manager_dialog.h"

#include "foundation/common/paths.h"
#include "foundation/db/backup.h"
#include "shell/database/file_time.h"
#include "ui/cautious_prompts.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace karvon {
namespace {

Columns<QFileInfo> BackupColumns() {
    return {
        Column<QFileInfo>(lng::Other("ColName"), 320, &QFileInfo::fileName).stretching(),
        {lng::Other("ColDate"), 130, &QFileInfo::lastModified, FormatFileTime},
    };
}

} // namespace

TfmZaloha::TfmZaloha(QWidget* parent, const std::function<void()>& showHelp)
    : Dialog(parent, lng::Dialogs("dlgBMCaption")), list_(Make<RecordGrid<QFileInfo>>("lvBkp", BackupColumns())) {
    QToolButton* refresh = MakeToolButton("btRefresh", icons::Refresh, lng::Hints("RefreshBkpDir"));
    QToolButton* browse = MakeToolButton("btKAdr", icons::Folder, lng::Hints("BrowseBkpDir"));
    refresh->setShortcut(Qt::Key_F5);
    content()->addLayout(Beside({MakeLabel(lng::Dialogs("dlgBMChooseBkp")), nullptr, refresh, browse}));
    content()->addWidget(list_);

    addCommand("btNapoveda", lng::Buttons("Help"), icons::Help, showHelp)->setShortcut(Qt::Key_F1);
    delete_ = addCommand("btSmazat", lng::Buttons("Delete"), icons::Delete, [this] { btSmazatClick(); });
    deleteAll_ = addCommand("btSmazatVse", lng::Buttons("DeleteAll"), icons::Delete, [this] { btSmazatVseClick(); });
    choose_ = MakeButton("btZvolit", lng::Buttons("Choose"), icons::Ok);
    buttons()->addButton(choose_, QDialogButtonBox::AcceptRole);
    choose_->setDefault(true);
    addClose();

    connect(refresh, &QToolButton::clicked, this, &TfmZaloha::loadBackupList);
    connect(browse, &QToolButton::clicked, this, [this] { OpenFile(this, BackupDir()); });
    // Activating a record has the same effect as the button that chooses it.
    connect(list_, &GridView::recordActivated, this, &Dialog::accept);
    connect(list_, &GridView::deletePressed, this, &TfmZaloha::btSmazatClick);
    connect(list_, &GridView::currentRecordChanged, this, &TfmZaloha::updateButtons);

    list_->setMinimumSize(480, 220);
    list_->setSortable(true);
    list_->setSort({.column = 0});
    list_->setFocus();
    resize(680, 420);
    // Loading comes last, because it ends in updateButtons, which needs the grid and all three
    // buttons to exist.
    loadBackupList();
}

QPushButton* TfmZaloha::addCommand(const QString& name, const QString& text, const QIcon& icon,
                                   const std::function<void()>& handler) {
    QPushButton* button = MakeButton(name, text, icon);
    // Qt's button box neither accepts nor rejects on a button of this role, so the dialog stays
    // open after the command.
    buttons()->addButton(button, QDialogButtonBox::ResetRole);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void TfmZaloha::loadBackupList() {
    QFileInfoList backups;
    // When the listing fails, the list of backups stays empty, so the grid is cleared and the
    // buttons that need a backup are disabled.
    RunGuarded(this, lng::Dialogs("dlgCantObtainBkpData"), [&] { backups = db::ListBackups(); });
    list_->setRows({backups.begin(), backups.end()});
    list_->selectFirstRecord();
    updateButtons();
}

void TfmZaloha::updateButtons() {
    choose_->setEnabled(list_->current());
    delete_->setEnabled(list_->current());
    // Deleting all depends on there being rows, not on a current one.
    deleteAll_->setEnabled(!list_->isEmpty());
}

void TfmZaloha::btSmazatClick() {
    if (!list_->current())
        return;
    // The path is copied before the question, so the answer applies to the file that was current
    // when the command began.
    const QString file = list_->current()->filePath();
    if (!AskYesNo(this, lng::Dialogs("dlgBMConfirmBkpDeletion"), lng::Dialogs("dlgBMBkpDeletionQuestion")))
        return;
    // Made before the file goes and alive until the end of the method, so it spans the reload,
    // which by itself would select the first record.
    const GridView::ChoiceAfterRemoval place(*list_);
    if (!QFile::remove(file))
        ShowWarning(this, lng::Dialogs("dlgBMCantDelBkp"));
    loadBackupList();
}

void TfmZaloha::btSmazatVseClick() {
    if (!AskYesNo(this, lng::Dialogs("dlgBMConfirmBkpsDeletion"), lng::Dialogs("dlgBMBkpsDeletionQuestion")))
        return;
    // A file that cannot be removed does not stop the others. The reload has to wait for the end
    // of the loop, as it replaces the rows being walked through.
    for (const QFileInfo& backup : list_->rows())
        QFile::remove(backup.filePath());
    loadBackupList();
}

bool TfmZaloha::save() {
    if (!list_->current())
        return false;
    const QString file = list_->current()->filePath();
    if (!Confirm(this, lng::Dialogs("dlgBMBkpRestoreQuestion"), lng::Dialogs("dlgBMConfirmBkpRestore")))
        return false;
    // Set only after the confirmation, so a refusal leaves no path behind.
    chosenFile_ = file;
    return true;
}

} // namespace karvon
