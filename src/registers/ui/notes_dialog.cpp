/*
 * Runs the modal window that lists notes under a filter and edits the chosen one. Filter changes,
 * searches, saves, done marks and deletions lead to reload, which reads the list again and passes
 * one id to focusNote, where the selection and the editor are brought into line. Changing the
 * filter, searching, moving to another row, starting a new note, marking one done and closing
 * first pass confirmDiscard, which asks about unsaved changes. Row changes and check box toggles
 * are put off to the event loop, because handling them may replace the rows of the grid that
 * reports them.
 */
#include "registers/ui/note_columns.h"
#include "registers/ui/note_editor.h"
#include "registers/ui/register_windows.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/fields/lookup_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>

namespace karvon {
namespace {

// The note being worked on is the one whose id the editor holds, not the current row of the grid;
// the two may differ until rowChange_ has fired.
class TfmPoznamky : public Dialog {
public:
    TfmPoznamky(QWidget* parent, db::Connection& db, int vehicleId);

    bool changed() const { return changed_; }
    void reject() override;

private:
    QHBoxLayout* filterBar();
    QSplitter* listAndEditor();
    void connectCommands();
    void loadVehicles(int vehicleId);
    void fillMenu(QMenu& menu);
    void keyPressEvent(QKeyEvent* event) override;

    void applyFilter();
    void search();
    void clearSearch();
    void reload(int focusedId);
    void focusNote(int id);
    void followCurrentRow();
    void startNewNote();

    bool confirmDiscard();
    bool saveNote();
    void setDone(int id, bool done);
    void toggleDone();
    void deleteNote();

    db::Connection& db_;
    // The filter last accepted. The controls may already show something else while confirmDiscard
    // is asking, and applyFilter restores them from here when the answer is no go.
    NoteFilter filter_;
    // Set once any write has succeeded and not reset afterwards, as ManageNotes returns it to the
    // caller.
    bool changed_ = false;
    QTimer rowChange_;
    LookupCombo* cboVozidlo_ = new LookupCombo("cboVozidlo");
    QComboBox* cboStav_ = Make<QComboBox>("cboStav");
    QCheckBox* cbJenProUcetni_ = Make<QCheckBox>("cbJenProUcetni", lng::Dialogs("dlgNoteOnlyForAccountant").text());
    QLineEdit* edHledat_ = Make<QLineEdit>("edHledat");
    QAction* btnVymazatHledani_ =
        MakeAction(this, "btnVymazatHledani", lng::Dialogs("dlgNoteClearSearch"), icons::Clear);
    RecordGrid<TPoznamkaRec>* vstPoznamky_ = Make<RecordGrid<TPoznamkaRec>>("vstPoznamky", NoteColumns({}));
    QLabel* lblSouhrn_ = MakeLabel({}, "lblSouhrn");
    QPushButton* btnNovaPoznamka_ = MakeButton("btnNovaPoznamka", lng::Dialogs("dlgNoteNew"), icons::Add);
    QPushButton* btnSmazat_ = MakeButton("btnSmazat", lng::Dialogs("dlgNoteDelete"), icons::Delete);
    NoteEditor* editor_ = new NoteEditor;
};

TfmPoznamky::TfmPoznamky(QWidget* parent, db::Connection& db, int vehicleId)
    : Dialog(parent, lng::Dialogs("dlgNoteCaption")), db_(db) {
    content()->addLayout(filterBar());
    content()->addWidget(listAndEditor(), 1);
    addClose()->setText(lng::Dialogs("dlgNoteClose"));
    connectCommands();
    setMinimumSize(760, 500);
    resize(920, 620);

    // The vehicle has to be chosen before applyFilter, which takes the filter from the controls
    // and does the first load.
    loadVehicles(vehicleId);
    applyFilter();
    if (vstPoznamky_->isEmpty())
        editor_->setFocus();
    else
        vstPoznamky_->setFocus();
}

QHBoxLayout* TfmPoznamky::filterBar() {
    cboStav_->addItems(
        {lng::Dialogs("dlgNoteStatusActive"), lng::Dialogs("dlgNoteStatusDone"), lng::Dialogs("dlgNoteStatusAll")});
    edHledat_->setPlaceholderText(lng::Buttons("Search").text() + "…");
    edHledat_->addAction(btnVymazatHledani_, QLineEdit::TrailingPosition);
    btnVymazatHledani_->setVisible(false);
    return Beside({MakeLabel(WithColon(lng::MenuTools("Vehicle"))), cboVozidlo_,
                   MakeLabel(WithColon(lng::Dialogs("dlgNoteFilterStatus"))), cboStav_, cbJenProUcetni_, edHledat_});
}

QSplitter* TfmPoznamky::listAndEditor() {
    vstPoznamky_->setCellStyle(NoteCellStyle);
    vstPoznamky_->header()->setSectionResizeMode(vstPoznamky_->columnMarked(NoteColumn::Done), QHeaderView::Fixed);
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins({});
    layout->addWidget(vstPoznamky_);
    layout->addLayout(Beside({lblSouhrn_, nullptr, btnNovaPoznamka_, btnSmazat_}));

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(12);
    splitter->addWidget(list);
    splitter->addWidget(editor_);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({340, 190});
    return splitter;
}

void TfmPoznamky::connectCommands() {
    connect(cboVozidlo_, &QComboBox::activated, this, &TfmPoznamky::applyFilter);
    connect(cboStav_, &QComboBox::activated, this, &TfmPoznamky::applyFilter);
    connect(cbJenProUcetni_, &QCheckBox::clicked, this, &TfmPoznamky::applyFilter);
    connect(edHledat_, &QLineEdit::returnPressed, this, &TfmPoznamky::search);
    connect(btnVymazatHledani_, &QAction::triggered, this, &TfmPoznamky::clearSearch);
    // Typing searches at once only while the editor is unchanged; otherwise each keystroke would
    // bring up the question about unsaved changes. Enter still searches, and then asks.
    connect(edHledat_, &QLineEdit::textEdited, this, [this](const QString& text) {
        btnVymazatHledani_->setVisible(!text.isEmpty());
        if (!editor_->isDirty())
            search();
    });

    // Leaving a changed note asks a question and may reload the list, which must wait until the grid is done.
    rowChange_.setSingleShot(true);
    // Picks the start() without arguments, which keeps the default interval of 0. Several row
    // changes in one go restart the timer and are handled once.
    connect(vstPoznamky_, &GridView::currentRecordChanged, &rowChange_, qOverload<>(&QTimer::start));
    connect(&rowChange_, &QTimer::timeout, this, &TfmPoznamky::followCurrentRow);
    connect(vstPoznamky_, &GridView::checkToggled, this, [this](int row, bool done) {
        // The id is read now, because by the time the delayed call runs the same row number may
        // belong to another note.
        QTimer::singleShot(0, this, [this, done, id = vstPoznamky_->rows()[row].id] { setDone(id, done); });
    });
    connect(vstPoznamky_, &GridView::deletePressed, this, &TfmPoznamky::deleteNote);
    vstPoznamky_->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });

    connect(btnNovaPoznamka_, &QPushButton::clicked, this, &TfmPoznamky::startNewNote);
    connect(btnSmazat_, &QPushButton::clicked, this, &TfmPoznamky::deleteNote);
    connect(editor_, &NoteEditor::saveRequested, this, &TfmPoznamky::saveNote);
    // Focusing the same note again refills the fields from the list row; for a new note, id 0, it
    // gives a fresh start.
    connect(editor_, &NoteEditor::discardRequested, this, [this] { focusNote(editor_->noteId()); });
    connect(new QShortcut(Qt::CTRL | Qt::Key_N, this), &QShortcut::activated, this, &TfmPoznamky::startNewNote);
    auto* saveKeys = new QShortcut(this);
    saveKeys->setKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    connect(saveKeys, &QShortcut::activated, this, [this] {
        // The shortcut does not go through the save button, so it has to repeat the condition that
        // enables the button.
        if (editor_->canSave())
            saveNote();
    });
}

void TfmPoznamky::loadVehicles(int vehicleId) {
    LookupItems vehicles;
    // If reading fails, the list stays empty and both combos are left with just their fixed
    // entries.
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { vehicles = db::Read(db_, LoadVehicleItems); });
    editor_->setVehicles(vehicles);
    cboVozidlo_->setItems(vehicles);
    // Each prepended item goes to the front, so the order ends up as all vehicles, general notes,
    // then the vehicles. An unknown vehicleId therefore falls back to all vehicles.
    cboVozidlo_->prependItem({NoteFilter::GeneralOnly, lng::Dialogs("dlgNoteGeneralOnly")});
    cboVozidlo_->prependItem({NoteFilter::AllVehicles, lng::Other("AllVehicles")});
    cboVozidlo_->selectIdOrFirst(vehicleId);
}

void TfmPoznamky::fillMenu(QMenu& menu) {
    const auto add = [&](const char* name, TextKey text, IconName icon, bool enabled, void (TfmPoznamky::*command)()) {
        QAction* action = MakeAction(&menu, name, text, icon);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
        menu.addAction(action);
    };
    const TPoznamkaRec* note = vstPoznamky_->current();
    const TextKey toggle = note && note->vyrizeno ? lng::Dialogs("dlgNoteReopen") : lng::Dialogs("dlgNoteMarkDone");
    add("pmiNova", lng::Dialogs("dlgNoteNew"), icons::Add, true, &TfmPoznamky::startNewNote);
    add("pmiPrepnoutVyrizeno", toggle, icons::Done, note != nullptr, &TfmPoznamky::toggleDone);
    menu.addSeparator();
    add("pmiSmazat", lng::Dialogs("dlgNoteDelete"), icons::Delete, note != nullptr, &TfmPoznamky::deleteNote);
}

void TfmPoznamky::keyPressEvent(QKeyEvent* event) {
    // Escape in a filled search field only empties it; a second Escape finds the field empty and
    // goes to the dialog.
    if (event->key() == Qt::Key_Escape && focusWidget() == edHledat_ && !edHledat_->text().isEmpty())
        clearSearch();
    else
        Dialog::keyPressEvent(event);
}

void TfmPoznamky::reject() {
    if (confirmDiscard())
        Dialog::reject();
}

void TfmPoznamky::applyFilter() {
    // Answering yes saves the note and reloads it under the old filter_ first; the controls keep
    // their new values, which are then taken below. A cancelled question or a failed save puts the
    // controls back.
    if (!confirmDiscard()) {
        cboVozidlo_->selectId(filter_.vehicle);
        cboStav_->setCurrentIndex(static_cast<int>(filter_.state));
        cbJenProUcetni_->setChecked(filter_.forAccountantOnly);
        return;
    }
    filter_.vehicle = cboVozidlo_->currentId();
    // The index is cast straight to NoteState, so the entries added in filterBar must stay in the
    // order of that enum.
    filter_.state = static_cast<NoteState>(cboStav_->currentIndex());
    filter_.forAccountantOnly = cbJenProUcetni_->isChecked();
    vstPoznamky_->setColumns(NoteColumns(filter_));
    reload(editor_->noteId());
}

void TfmPoznamky::search() {
    if (confirmDiscard())
        reload(editor_->noteId());
}

void TfmPoznamky::clearSearch() {
    edHledat_->clear();
    btnVymazatHledani_->setVisible(false);
    search();
    edHledat_->setFocus();
}

void TfmPoznamky::reload(int focusedId) {
    // The search text is taken at every reload and not in applyFilter, so text typed while the
    // editor was dirty takes effect with the next reload, whatever caused it.
    filter_.search = edHledat_->text();
    // After a failed read the list shows nothing rather than the notes of the previous filter.
    std::vector<TPoznamkaRec> notes;
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { notes = db::Read(db_, LoadNotes, filter_); });
    vstPoznamky_->setRows(std::move(notes));
    lblSouhrn_->setText(NotesSummary(vstPoznamky_->rows()));
    // An id that is not listed gives way to the first shown note: reload(0) after a deletion lands
    // there. With an empty list the id stays, and focusNote starts a new note.
    if (!vstPoznamky_->select(&TPoznamkaRec::id, focusedId) && !vstPoznamky_->isEmpty())
        focusedId = vstPoznamky_->shownRows().front().id;
    focusNote(focusedId);
}

/// Selects a note and shows it as stored; when it is not listed, the editor starts a new one.
void TfmPoznamky::focusNote(int id) {
    if (vstPoznamky_->select(&TPoznamkaRec::id, id)) {
        editor_->setNote(*vstPoznamky_->current());
    } else {
        vstPoznamky_->clearSelection();
        // A new note starts out matching the filter: it gets the filtered vehicle and the
        // accountant mark. Filter values below zero name no vehicle and become 0, the id of the
        // entry without one.
        editor_->setNote({.aid = std::max(filter_.vehicle, 0), .proUcetni = filter_.forAccountantOnly});
    }
    btnSmazat_->setEnabled(editor_->noteId() > 0);
}

void TfmPoznamky::followCurrentRow() {
    const int editedId = editor_->noteId();
    // No current row counts as staying on the edited note. The same test ends the echo when
    // focusNote itself moves the selection, since the editor then already holds that id.
    const int id = vstPoznamky_->current() ? vstPoznamky_->current()->id : editedId;
    if (id == editedId)
        return;
    // The id was copied above because a save inside confirmDiscard reloads the rows. On a refusal
    // the selection goes back to the edited note, or is cleared when that note is new.
    if (confirmDiscard())
        focusNote(id);
    else if (!vstPoznamky_->select(&TPoznamkaRec::id, editedId))
        vstPoznamky_->clearSelection();
}

void TfmPoznamky::startNewNote() {
    if (!confirmDiscard())
        return;
    focusNote(0);
    editor_->setFocus();
}

// Tells whether the editor's content may be replaced. No gives up the changes, yes counts only if
// saveNote succeeds, and cancel leaves everything as it was.
bool TfmPoznamky::confirmDiscard() {
    if (!editor_->isDirty())
        return true;
    // The question runs its own event loop, in which a pending row change would fire and ask a
    // second time.
    rowChange_.stop();
    const Answer answer =
        AskYesNoCancel(this, lng::Dialogs("dlgNoteUnsavedQuestion"), lng::Dialogs("dlgNoteUnsavedTitle"));
    // Only the dirty flag is dropped and the typed text stays in the fields, so a caller that
    // keeps the window open has to refill the editor.
    if (answer == Answer::No)
        editor_->markClean(editor_->noteId());
    return answer == Answer::No || (answer == Answer::Yes && saveNote());
}

bool TfmPoznamky::saveNote() {
    const TPoznamkaRec note = editor_->note();
    if (const auto problem = CheckNote(note)) {
        ShowProblem(this, *problem);
        return false;
    }
    // The write gives back the id under which the note is stored. If it throws, markClean is not
    // reached, and the editor stays dirty with its text intact.
    if (!RunGuarded(this, lng::Dialogs("CantSaveData"), [&] { editor_->markClean(db::Write(db_, SaveNote, note)); }))
        return false;
    changed_ = true;
    // A saved note that no longer fits the filter is missing from the new list, and reload then
    // moves on to the first shown one.
    reload(editor_->noteId());
    return true;
}

void TfmPoznamky::setDone(int id, bool done) {
    if (!confirmDiscard())
        return;
    // The |= keeps an earlier success when this write fails. The reload follows in either case, so
    // the check box shows the stored state again.
    changed_ |= RunGuarded(this, lng::Dialogs("CantSaveData"), [&] { db::Write(db_, SetNoteDone, id, done); });
    reload(id);
}

void TfmPoznamky::toggleDone() {
    // Both arguments are copied before setDone runs, so its reload may replace the row that note
    // points to.
    if (const TPoznamkaRec* note = vstPoznamky_->current())
        setDone(note->id, !note->vyrizeno);
}

void TfmPoznamky::deleteNote() {
    // The editor takes up a note chosen just now first, so that the note deleted is the one that looks chosen.
    if (rowChange_.isActive()) {
        rowChange_.stop();
        followCurrentRow();
    }
    const int id = editor_->noteId();
    // An id of 0 is a new note that has not been stored, so there is nothing to delete.
    if (id <= 0 || !ConfirmDeletion(this))
        return;
    if (!RunGuarded(this, lng::Dialogs("CantDelRecord"), [&] { db::Write(db_, DeleteNote, id); }))
        return;
    changed_ = true;
    reload(0);
}

} // namespace

// Every change is written as it is made, so the way the window was closed does not matter, only
// whether a write succeeded.
bool ManageNotes(QWidget* parent, db::Connection& db, int vehicleId) {
    TfmPoznamky window(parent, db, vehicleId);
    RunModal(window);
    return window.changed();
}

} // namespace karvon
