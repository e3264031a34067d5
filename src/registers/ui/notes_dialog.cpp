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

class TfmPoznamky : public Dialog {
public:
    TfmPoznamky(QWidget* parent, db::Connection& db, int vehicleId);

    bool changed() const { return Changed; }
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

    bool ConfirmDiscard();
    bool saveNote();
    void setDone(int id, bool done);
    void toggleDone();
    void deleteNote();

    db::Connection& db_;
    NoteFilter filter_;
    bool Changed = false;
    QTimer rowChange_;
    LookupCombo* cboVozidlo = new LookupCombo("cboVozidlo");
    QComboBox* cboStav = Make<QComboBox>("cboStav");
    QCheckBox* cbJenProUcetni = Make<QCheckBox>("cbJenProUcetni", lng::Dialogs("dlgNoteOnlyForAccountant").text());
    QLineEdit* edHledat = Make<QLineEdit>("edHledat");
    QAction* btnVymazatHledani =
        MakeAction(this, "btnVymazatHledani", lng::Dialogs("dlgNoteClearSearch"), icons::Clear);
    RecordGrid<TPoznamkaRec>* vstPoznamky = Make<RecordGrid<TPoznamkaRec>>("vstPoznamky", NoteColumns({}));
    QLabel* lblSouhrn = MakeLabel({}, "lblSouhrn");
    QPushButton* btnNovaPoznamka = MakeButton("btnNovaPoznamka", lng::Dialogs("dlgNoteNew"), icons::Add);
    QPushButton* btnSmazat = MakeButton("btnSmazat", lng::Dialogs("dlgNoteDelete"), icons::Delete);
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

    loadVehicles(vehicleId);
    applyFilter();
    if (vstPoznamky->isEmpty())
        editor_->setFocus();
    else
        vstPoznamky->setFocus();
}

QHBoxLayout* TfmPoznamky::filterBar() {
    cboStav->addItems(
        {lng::Dialogs("dlgNoteStatusActive"), lng::Dialogs("dlgNoteStatusDone"), lng::Dialogs("dlgNoteStatusAll")});
    edHledat->setPlaceholderText(lng::Buttons("Search").text() + "…");
    edHledat->addAction(btnVymazatHledani, QLineEdit::TrailingPosition);
    btnVymazatHledani->setVisible(false);
    return Beside({MakeLabel(WithColon(lng::MenuTools("Vehicle"))), cboVozidlo,
                   MakeLabel(WithColon(lng::Dialogs("dlgNoteFilterStatus"))), cboStav, cbJenProUcetni, edHledat});
}

QSplitter* TfmPoznamky::listAndEditor() {
    vstPoznamky->setCellStyle(NoteCellStyle);
    vstPoznamky->header()->setSectionResizeMode(vstPoznamky->columnMarked(NoteColumn::Done), QHeaderView::Fixed);
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins({});
    layout->addWidget(vstPoznamky);
    layout->addLayout(Beside({lblSouhrn, nullptr, btnNovaPoznamka, btnSmazat}));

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
    connect(cboVozidlo, &QComboBox::activated, this, &TfmPoznamky::applyFilter);
    connect(cboStav, &QComboBox::activated, this, &TfmPoznamky::applyFilter);
    connect(cbJenProUcetni, &QCheckBox::clicked, this, &TfmPoznamky::applyFilter);
    connect(edHledat, &QLineEdit::returnPressed, this, &TfmPoznamky::search);
    connect(btnVymazatHledani, &QAction::triggered, this, &TfmPoznamky::clearSearch);
    connect(edHledat, &QLineEdit::textEdited, this, [this](const QString& text) {
        btnVymazatHledani->setVisible(!text.isEmpty());
        if (!editor_->isDirty())
            search();
    });

    // Leaving a changed note asks a question and may reload the list, which must wait until the grid is done.
    rowChange_.setSingleShot(true);
    connect(vstPoznamky, &GridView::currentRecordChanged, &rowChange_, qOverload<>(&QTimer::start));
    connect(&rowChange_, &QTimer::timeout, this, &TfmPoznamky::followCurrentRow);
    connect(vstPoznamky, &GridView::checkToggled, this, [this](int row, bool done) {
        QTimer::singleShot(0, this, [this, done, id = vstPoznamky->rows()[row].Id] { setDone(id, done); });
    });
    connect(vstPoznamky, &GridView::deletePressed, this, &TfmPoznamky::deleteNote);
    vstPoznamky->setMenuBuilder([this](QMenu& menu) { fillMenu(menu); });

    connect(btnNovaPoznamka, &QPushButton::clicked, this, &TfmPoznamky::startNewNote);
    connect(btnSmazat, &QPushButton::clicked, this, &TfmPoznamky::deleteNote);
    connect(editor_, &NoteEditor::saveRequested, this, &TfmPoznamky::saveNote);
    connect(editor_, &NoteEditor::discardRequested, this, [this] { focusNote(editor_->noteId()); });
    connect(new QShortcut(Qt::CTRL | Qt::Key_N, this), &QShortcut::activated, this, &TfmPoznamky::startNewNote);
    auto* saveKeys = new QShortcut(this);
    saveKeys->setKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
    connect(saveKeys, &QShortcut::activated, this, [this] {
        if (editor_->canSave())
            saveNote();
    });
}

void TfmPoznamky::loadVehicles(int vehicleId) {
    LookupItems vehicles;
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { vehicles = db::Read(db_, LoadVehicleItems); });
    editor_->setVehicles(vehicles);
    cboVozidlo->setItems(vehicles);
    cboVozidlo->prependItem({NoteFilter::GeneralOnly, lng::Dialogs("dlgNoteGeneralOnly")});
    cboVozidlo->prependItem({NoteFilter::AllVehicles, lng::Other("AllVehicles")});
    cboVozidlo->selectIdOrFirst(vehicleId);
}

void TfmPoznamky::fillMenu(QMenu& menu) {
    const auto add = [&](const char* name, TextKey text, IconName icon, bool enabled, void (TfmPoznamky::*command)()) {
        QAction* action = MakeAction(&menu, name, text, icon);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
        menu.addAction(action);
    };
    const TPoznamkaRec* note = vstPoznamky->current();
    const TextKey toggle = note && note->Vyrizeno ? lng::Dialogs("dlgNoteReopen") : lng::Dialogs("dlgNoteMarkDone");
    add("pmiNova", lng::Dialogs("dlgNoteNew"), icons::Add, true, &TfmPoznamky::startNewNote);
    add("pmiPrepnoutVyrizeno", toggle, icons::Done, note != nullptr, &TfmPoznamky::toggleDone);
    menu.addSeparator();
    add("pmiSmazat", lng::Dialogs("dlgNoteDelete"), icons::Delete, note != nullptr, &TfmPoznamky::deleteNote);
}

void TfmPoznamky::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && focusWidget() == edHledat && !edHledat->text().isEmpty())
        clearSearch();
    else
        Dialog::keyPressEvent(event);
}

void TfmPoznamky::reject() {
    if (ConfirmDiscard())
        Dialog::reject();
}

void TfmPoznamky::applyFilter() {
    if (!ConfirmDiscard()) {
        cboVozidlo->selectId(filter_.vehicle);
        cboStav->setCurrentIndex(static_cast<int>(filter_.state));
        cbJenProUcetni->setChecked(filter_.forAccountantOnly);
        return;
    }
    filter_.vehicle = cboVozidlo->currentId();
    filter_.state = static_cast<NoteState>(cboStav->currentIndex());
    filter_.forAccountantOnly = cbJenProUcetni->isChecked();
    vstPoznamky->setColumns(NoteColumns(filter_));
    reload(editor_->noteId());
}

void TfmPoznamky::search() {
    if (ConfirmDiscard())
        reload(editor_->noteId());
}

void TfmPoznamky::clearSearch() {
    edHledat->clear();
    btnVymazatHledani->setVisible(false);
    search();
    edHledat->setFocus();
}

void TfmPoznamky::reload(int focusedId) {
    filter_.search = edHledat->text();
    // After a failed read the list shows nothing rather than the notes of the previous filter.
    std::vector<TPoznamkaRec> notes;
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { notes = db::Read(db_, LoadNotes, filter_); });
    vstPoznamky->setRows(std::move(notes));
    lblSouhrn->setText(NotesSummary(vstPoznamky->rows()));
    if (!vstPoznamky->select(&TPoznamkaRec::Id, focusedId) && !vstPoznamky->isEmpty())
        focusedId = vstPoznamky->shownRows().front().Id;
    focusNote(focusedId);
}

/// Selects a note and shows it as stored; when it is not listed, the editor starts a new one.
void TfmPoznamky::focusNote(int id) {
    if (vstPoznamky->select(&TPoznamkaRec::Id, id)) {
        editor_->setNote(*vstPoznamky->current());
    } else {
        vstPoznamky->clearSelection();
        editor_->setNote({.Aid = std::max(filter_.vehicle, 0), .ProUcetni = filter_.forAccountantOnly});
    }
    btnSmazat->setEnabled(editor_->noteId() > 0);
}

void TfmPoznamky::followCurrentRow() {
    const int editedId = editor_->noteId();
    const int id = vstPoznamky->current() ? vstPoznamky->current()->Id : editedId;
    if (id == editedId)
        return;
    if (ConfirmDiscard())
        focusNote(id);
    else if (!vstPoznamky->select(&TPoznamkaRec::Id, editedId))
        vstPoznamky->clearSelection();
}

void TfmPoznamky::startNewNote() {
    if (!ConfirmDiscard())
        return;
    focusNote(0);
    editor_->setFocus();
}

bool TfmPoznamky::ConfirmDiscard() {
    if (!editor_->isDirty())
        return true;
    rowChange_.stop();
    const Answer answer =
        AskYesNoCancel(this, lng::Dialogs("dlgNoteUnsavedQuestion"), lng::Dialogs("dlgNoteUnsavedTitle"));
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
    if (!RunGuarded(this, lng::Dialogs("CantSaveData"), [&] { editor_->markClean(db::Write(db_, SaveNote, note)); }))
        return false;
    Changed = true;
    reload(editor_->noteId());
    return true;
}

void TfmPoznamky::setDone(int id, bool done) {
    if (!ConfirmDiscard())
        return;
    Changed |= RunGuarded(this, lng::Dialogs("CantSaveData"), [&] { db::Write(db_, SetNoteDone, id, done); });
    reload(id);
}

void TfmPoznamky::toggleDone() {
    if (const TPoznamkaRec* note = vstPoznamky->current())
        setDone(note->Id, !note->Vyrizeno);
}

void TfmPoznamky::deleteNote() {
    const int id = editor_->noteId();
    if (id <= 0 || !ConfirmDeletion(this))
        return;
    if (!RunGuarded(this, lng::Dialogs("CantDelRecord"), [&] { db::Write(db_, DeleteNote, id); }))
        return;
    Changed = true;
    reload(0);
}

} // namespace

bool ManageNotes(QWidget* parent, db::Connection& db, int vehicleId) {
    TfmPoznamky window(parent, db, vehicleId);
    RunModal(window);
    return window.changed();
}

} // namespace karvon
