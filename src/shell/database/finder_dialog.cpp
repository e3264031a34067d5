/*
 * Lets the user search a folder for database files, delete finds or pick one, which ends up in
 * `chosenFile_`. The optional `search_` holds a value exactly while a search runs: btHledatClick
 * fills it, a timer polls it through showProgress, and stopSearch empties it. updateControls
 * derives the state of the controls from that optional and the current row, so it has to run after
 * either of them changes. Closing the dialog goes through done, which stops a running search
 * first.
 */
#include "shell/database/finder_dialog.h"

#include "foundation/common/paths.h"
#include "foundation/db/database_files.h"
#include "foundation/lang/texts.h"
#include "shell/database/file_time.h"
#include "ui/cautious_prompts.h"
#include "ui/controls.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace karvon {
namespace {

using FoundFile = db::TNalezenySoubor;

// The search is polled, not listened to; 80 ms means about twelve list updates a second at the
// most.
constexpr std::chrono::milliseconds ProgressInterval{80};

QString KindText(const FoundFile& file) {
    return file.kind == db::FoundFileKind::Database ? lng::Other("Database") : lng::Other("Backup");
}

Columns<FoundFile> FoundColumns() {
    return {
        {lng::Other("ColName"), 280, &FoundFile::name},
        {lng::Other("ColDate"), 130, &FoundFile::date, FormatFileTime},
        {lng::Other("ColType"), 90, KindText},
        {lng::Other("ColSizeKB"), 80, &FoundFile::sizeKiB},
        Column<FoundFile>(lng::Other("ColPath"), 160, &FoundFile::folder).stretching(),
    };
}

} // namespace

TfmHledatDB::TfmHledatDB(QWidget* parent, const QString& openDatabase)
    : Dialog(parent, lng::Dialogs("dlgSDBCaption")), openDatabase_(openDatabase) {
    addCriteria();
    list_ = Make<RecordGrid<FoundFile>>("lvSeznamDB", FoundColumns());
    list_->setMinimumSize(580, 200);
    list_->setRowHint(&FoundFile::path);
    content()->addWidget(list_);
    status_ = MakeLabel({}, "lbStav");
    // An ignored width keeps a long path from widening the dialog; showProgress shortens the text
    // to whatever width the label has been given.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    content()->addWidget(status_);
    addButtons();

    // Activating a row clicks the button instead of accepting directly, so it does nothing while
    // updateControls has the button disabled, as during a search.
    connect(list_, &GridView::recordActivated, choose_, &QPushButton::click);
    connect(list_, &GridView::currentRecordChanged, this, &TfmHledatDB::updateControls);
    connect(&progressTimer_, &QTimer::timeout, this, &TfmHledatDB::showProgress);
    resize(960, 460);
    // Also gives the search button its first text and icon, as it was made without them.
    updateControls();
}

void TfmHledatDB::addCriteria() {
    folder_ = Make<QLineEdit>("deAdresar", DataDir());
    QToolButton* chooseFolder = MakeToolButton("btAdresar", icons::Folder, lng::Hints("ChooseSearchFolder"));
    backupsToo_ = Make<QCheckBox>("cbZalohy", lng::Dialogs("dlgSDBBackupsToo"));
    // The folder and the check box share one widget, so that a single call locks both during a
    // search. The search button stays outside it, because it must remain clickable as Cancel.
    criteria_ = new QWidget;
    auto* form = new QFormLayout(criteria_);
    form->setContentsMargins({});
    AddField(form, lng::Dialogs("dlgSDBFolder"), folder_, {chooseFolder});
    form->addRow(QString(), backupsToo_);

    searchButton_ = MakeButton("btHledat", {});
    auto* row = new QHBoxLayout;
    row->addWidget(criteria_, 1);
    row->addWidget(searchButton_, 0, Qt::AlignTop);
    content()->addLayout(row);

    connect(searchButton_, &QPushButton::clicked, this, &TfmHledatDB::btHledatClick);
    connect(chooseFolder, &QToolButton::clicked, this, [this] {
        if (const QString chosen = ChooseFolder(this, lng::Hints("ChooseSearchFolder"), folder_->text());
            !chosen.isEmpty())
            folder_->setText(chosen);
    });
}

void TfmHledatDB::addButtons() {
    browse_ = MakeButton("btPrejit", lng::Buttons("Browse"), icons::Folder);
    delete_ = MakeButton("btSmazat", lng::Buttons("Delete"), icons::Delete);
    choose_ = MakeButton("btZvolit", lng::Buttons("Choose"), icons::Ok);
    // The reset role neither accepts nor rejects the dialog, so browsing and deleting leave it
    // open.
    buttons()->addButton(browse_, QDialogButtonBox::ResetRole);
    buttons()->addButton(delete_, QDialogButtonBox::ResetRole);
    buttons()->addButton(choose_, QDialogButtonBox::AcceptRole);
    choose_->setDefault(true);
    close_ = addClose();

    // The current row is dereferenced without a check, which relies on updateControls disabling
    // the button while there is none.
    connect(browse_, &QPushButton::clicked, this, [this] { OpenFile(this, list_->current()->folder); });
    connect(delete_, &QPushButton::clicked, this, &TfmHledatDB::btSmazatClick);
}

// One button starts and cancels: a click while `search_` holds a value only stops the search, and
// the files found so far stay listed.
void TfmHledatDB::btHledatClick() {
    if (search_)
        return stopSearch();
    if (!QFileInfo(folder_->text()).isDir())
        return ShowProblem(this, {lng::Dialogs("dlgSDBNoSuchDir"), "deAdresar"});

    list_->setRows({});
    // The sort goes with the old rows, and updateControls blocks sorting until the search stops,
    // as showProgress appends new finds at the end.
    list_->setSort({});
    status_->setText(lng::Dialogs("dlgSDBSearchingBePatient"));
    search_.emplace(folder_->text(), backupsToo_->isChecked());
    progressTimer_.start(ProgressInterval);
    updateControls();
}

// Needs a running search, which holds because the timer ticks only between btHledatClick and
// stopSearch. Finds are added before `finished` is looked at, so a last batch that arrives
// together with the end still reaches the list.
void TfmHledatDB::showProgress() {
    const db::SearchProgress progress = search_->takeProgress();
    if (!progress.found.empty()) {
        std::vector<FoundFile> files = list_->rows();
        files.insert(files.end(), progress.found.begin(), progress.found.end());
        list_->setRows(std::move(files));
    }
    if (progress.finished)
        stopSearch();
    else if (!progress.folder.isEmpty())
        status_->setText(status_->fontMetrics().elidedText(progress.folder, Qt::ElideMiddle, status_->width()));
}

// Serves cancelling, a finished search and closing alike. Without a search, stopping the timer and
// resetting the empty optional have no effect, so done can call it unconditionally.
void TfmHledatDB::stopSearch() {
    progressTimer_.stop();
    search_.reset();
    updateControls();
}

void TfmHledatDB::updateControls() {
    const bool searching = search_.has_value();
    searchButton_->setText(searching ? lng::Buttons("Cancel") : lng::Buttons("Search"));
    searchButton_->setIcon(searching ? icons::Cancel : icons::Search);
    status_->setVisible(searching);
    list_->setSortable(!searching);
    criteria_->setEnabled(!searching);
    close_->setEnabled(!searching);
    for (QPushButton* button : {browse_, delete_, choose_})
        button->setEnabled(!searching && list_->current());
}

void TfmHledatDB::btSmazatClick() {
    const int row = list_->currentRow();
    if (row < 0)
        return;
    const QString file = list_->current()->path();
    if (!AskYesNo(this, lng::Dialogs("ConfirmFileDeletion"),
                  lng::Dialogs("dlgSDBDeleteFileQuestion").text() + '\n' + file + '?'))
        return;
    // The comparison comes first, so the database in use never reaches the removal. Both refusals
    // show the same message and leave the list as it is.
    if (db::IsSameFile(file, openDatabase_) || !QFile::remove(file))
        return ShowErrorMessage(this, lng::Dialogs("dlgSDBCantDeleteFileReason"));
    const GridView::ChoiceAfterRemoval place(*list_);
    std::vector<FoundFile> files = list_->rows();
    // Only the deleted row is taken out; the folder is not searched again.
    files.erase(files.begin() + row);
    list_->setRows(std::move(files));
    updateControls();
}

// `chosenFile_` is written only after the user confirms. During a search, without a current row or
// after a refusal the result is false and the member keeps its value.
bool TfmHledatDB::save() {
    if (search_ || !list_->current())
        return false;
    const QString file = list_->current()->path();
    const TextKey question = openDatabase_.isEmpty() ? lng::Dialogs("dlgSDBDBGetConfirmation")
                                                     : lng::Dialogs("dlgSDBDBGetConfirmationBackup");
    if (!Confirm(this, question, lng::Dialogs("dlgSDBConfirmDBGet")))
        return false;
    chosenFile_ = file;
    return true;
}

void TfmHledatDB::done(int result) {
    stopSearch();
    Dialog::done(result);
}

} // namespace karvon
