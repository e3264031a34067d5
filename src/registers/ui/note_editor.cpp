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
    : lblRezimEditoru(MakeLabel({}, "lblRezimEditoru")), cboEditorVozidlo(new LookupCombo("cboEditorVozidlo")),
      dtpTermin(new OptionalDateField("dtpTermin", "cbMaTermin", lng::Dialogs("dlgNoteDeadline"))),
      cbDulezita(Make<QCheckBox>("cbDulezita", lng::Dialogs("dlgNoteImportant").text())),
      cbProUcetni(Make<QCheckBox>("cbProUcetni", lng::Dialogs("dlgNoteForAccountant").text())),
      cbVyrizeno(Make<QCheckBox>("cbVyrizeno", lng::Buttons("Done").text())),
      moPoznamka(new MemoField("moPoznamka", MaxNoteLength)), lblPocetZnaku(MakeLabel({}, "lblPocetZnaku")),
      btnUlozit(MakeButton("btnUlozit", lng::Dialogs("dlgNoteSave"), icons::Save)),
      btnZrusitZmeny(MakeButton("btnZrusitZmeny", lng::Dialogs("dlgNoteDiscard"), DiscardIcon)) {
    SetBold(lblRezimEditoru);
    QLabel* shortcut = MakeLabel(lng::Dialogs("dlgNoteShortcutSave"), "lblZkratkaUlozit");
    SetTextColor(shortcut, colors::MutedText);
    QHBoxLayout* marks = Beside({MakeLabel(WithColon(lng::MenuTools("Vehicle"))), cboEditorVozidlo, dtpTermin,
                                 cbDulezita, cbProUcetni, cbVyrizeno});
    marks->setSpacing(12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(lblRezimEditoru);
    layout->addLayout(marks);
    layout->addWidget(moPoznamka, 1);
    layout->addLayout(Beside({lblPocetZnaku, nullptr, shortcut, btnUlozit, btnZrusitZmeny}));
    setFocusProxy(moPoznamka);
    setVehicles({});

    connect(cboEditorVozidlo, &QComboBox::activated, this, &NoteEditor::markDirty);
    connect(dtpTermin, &OptionalDateField::edited, this, &NoteEditor::markDirty);
    connect(moPoznamka, &MemoField::edited, this, &NoteEditor::markDirty);
    for (QCheckBox* mark : {cbDulezita, cbProUcetni, cbVyrizeno})
        connect(mark, &QCheckBox::clicked, this, &NoteEditor::markDirty);
    connect(btnUlozit, &QPushButton::clicked, this, &NoteEditor::saveRequested);
    connect(btnZrusitZmeny, &QPushButton::clicked, this, &NoteEditor::discardRequested);
}

void NoteEditor::setVehicles(const LookupItems& vehicles) {
    cboEditorVozidlo->setItems(vehicles);
    cboEditorVozidlo->prependItem({0, lng::Dialogs("dlgNoteGeneralNoVehicle")});
}

void NoteEditor::setNote(const TPoznamkaRec& note) {
    cboEditorVozidlo->selectIdOrFirst(note.Aid);
    dtpTermin->setValue(note.Termin);
    cbDulezita->setChecked(note.Dulezita);
    cbProUcetni->setChecked(note.ProUcetni);
    cbVyrizeno->setChecked(note.Vyrizeno);
    moPoznamka->setValue(note.Text);
    markClean(note.Id);
}

TPoznamkaRec NoteEditor::note() const {
    return {.Id = EditedId,
            .Aid = cboEditorVozidlo->currentId(),
            .Text = moPoznamka->value(),
            .Termin = dtpTermin->value(),
            .Vyrizeno = cbVyrizeno->isChecked(),
            .Dulezita = cbDulezita->isChecked(),
            .ProUcetni = cbProUcetni->isChecked()};
}

bool NoteEditor::canSave() const {
    return Dirty && !CheckNote(note());
}

void NoteEditor::markClean(int id) {
    EditedId = id;
    Dirty = false;
    updateState();
}

void NoteEditor::markDirty() {
    Dirty = true;
    updateState();
}

void NoteEditor::updateState() {
    const qsizetype length = TextLength(moPoznamka->value());
    lblRezimEditoru->setText(EditedId > 0 ? lng::Dialogs("dlgNoteEdit") : lng::Dialogs("dlgNoteNew"));
    lblPocetZnaku->setText(FormatText("%d / %d", length, MaxNoteLength));
    SetTextColor(lblPocetZnaku, length < MaxNoteLength ? colors::MutedText : FullText);
    btnUlozit->setEnabled(canSave());
    btnZrusitZmeny->setEnabled(Dirty);
}

} // namespace karvon
