/*
 * Builds the form for one note and keeps track of whether the user has changed it. User edits go
 * to markDirty, setNote ends in markClean, and both run updateState, which works out the heading,
 * the counter and the buttons from the id, the dirty flag and the fields. Nothing is written to
 * the database here: the two buttons only emit signals, and the owner reads note() and answers
 * with setNote or markClean.
 */
#include "registers/ui/note_editor.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace karvon {
namespace {

constexpr IconName DiscardIcon{"edit-undo"};
constexpr QColor FullText{128, 0, 0};

} // namespace

NoteEditor::NoteEditor()
    : lblRezimEditoru_(MakeLabel({}, "lblRezimEditoru")), cboEditorVozidlo_(new LookupCombo("cboEditorVozidlo")),
      dtpTermin_(new OptionalDateField("dtpTermin", "cbMaTermin", lng::Dialogs("dlgNoteDeadline"))),
      cbDulezita_(Make<QCheckBox>("cbDulezita", lng::Dialogs("dlgNoteImportant").text())),
      cbProUcetni_(Make<QCheckBox>("cbProUcetni", lng::Dialogs("dlgNoteForAccountant").text())),
      cbVyrizeno_(Make<QCheckBox>("cbVyrizeno", lng::Buttons("Done").text())),
      moPoznamka_(new MemoField("moPoznamka", MaxNoteLength)), lblPocetZnaku_(MakeLabel({}, "lblPocetZnaku")),
      btnUlozit_(MakeButton("btnUlozit", lng::Dialogs("dlgNoteSave"), icons::Save)),
      btnZrusitZmeny_(MakeButton("btnZrusitZmeny", lng::Dialogs("dlgNoteDiscard"), DiscardIcon)) {
    SetBold(lblRezimEditoru_);
    QLabel* shortcut = MakeLabel(lng::Dialogs("dlgNoteShortcutSave"), "lblZkratkaUlozit");
    SetTextColor(shortcut, colors::MutedText);
    QHBoxLayout* marks = Beside({MakeLabel(WithColon(lng::MenuTools("Vehicle"))), cboEditorVozidlo_, dtpTermin_,
                                 cbDulezita_, cbProUcetni_, cbVyrizeno_});
    marks->setSpacing(12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(lblRezimEditoru_);
    layout->addLayout(marks);
    layout->addWidget(moPoznamka_, 1);
    layout->addLayout(Beside({lblPocetZnaku_, nullptr, shortcut, btnUlozit_, btnZrusitZmeny_}));
    // Focus given to the editor as a whole lands in the text, so the notes window can call
    // setFocus() on it without knowing its fields.
    setFocusProxy(moPoznamka_);
    setVehicles({});

    // The activated signal here and clicked on the check boxes come only from the user, so filling
    // those controls in setNote does not count as an edit.
    connect(cboEditorVozidlo_, &QComboBox::activated, this, &NoteEditor::markDirty);
    connect(dtpTermin_, &OptionalDateField::edited, this, &NoteEditor::markDirty);
    connect(moPoznamka_, &MemoField::edited, this, &NoteEditor::markDirty);
    for (QCheckBox* mark : {cbDulezita_, cbProUcetni_, cbVyrizeno_})
        connect(mark, &QCheckBox::clicked, this, &NoteEditor::markDirty);
    connect(btnUlozit_, &QPushButton::clicked, this, &NoteEditor::saveRequested);
    connect(btnZrusitZmeny_, &QPushButton::clicked, this, &NoteEditor::discardRequested);
}

void NoteEditor::setVehicles(const LookupItems& vehicles) {
    cboEditorVozidlo_->setItems(vehicles);
    cboEditorVozidlo_->prependItem({0, lng::Dialogs("dlgNoteGeneralNoVehicle")});
}

void NoteEditor::setNote(const TPoznamkaRec& note) {
    cboEditorVozidlo_->selectIdOrFirst(note.aid);
    dtpTermin_->setValue(note.termin);
    cbDulezita_->setChecked(note.dulezita);
    cbProUcetni_->setChecked(note.proUcetni);
    cbVyrizeno_->setChecked(note.vyrizeno);
    moPoznamka_->setValue(note.text);
    // Has to stay last: it drops the dirty state that filling the fields may have caused, and
    // refreshes the counter from the new text.
    markClean(note.id);
}

TPoznamkaRec NoteEditor::note() const {
    return {.id = editedId_,
            .aid = cboEditorVozidlo_->currentId(),
            .text = moPoznamka_->value(),
            .termin = dtpTermin_->value(),
            .vyrizeno = cbVyrizeno_->isChecked(),
            .dulezita = cbDulezita_->isChecked(),
            .proUcetni = cbProUcetni_->isChecked()};
}

bool NoteEditor::canSave() const {
    // CheckNote gives a problem or nothing, so saving needs both a change and content without a
    // problem.
    return dirty_ && !CheckNote(note());
}

void NoteEditor::markClean(int id) {
    // After a new note is saved the id goes from 0 to the stored one, which turns the heading from
    // new to edit while the fields stay as they are.
    editedId_ = id;
    dirty_ = false;
    updateState();
}

void NoteEditor::markDirty() {
    dirty_ = true;
    updateState();
}

void NoteEditor::updateState() {
    const qsizetype length = TextLength(moPoznamka_->value());
    lblRezimEditoru_->setText(editedId_ > 0 ? lng::Dialogs("dlgNoteEdit") : lng::Dialogs("dlgNoteNew"));
    lblPocetZnaku_->setText(FormatText("%d / %d", length, MaxNoteLength));
    // Reaching the limit already counts as full: one character below MaxNoteLength is still muted,
    // exactly MaxNoteLength is dark red.
    SetTextColor(lblPocetZnaku_, length < MaxNoteLength ? colors::MutedText : FullText);
    btnUlozit_->setEnabled(canSave());
    btnZrusitZmeny_->setEnabled(dirty_);
}

} // namespace karvon
