#pragma once

#include "foundation/common/lookup.h"
#include "registers/notes.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace karvon {

class LookupCombo;
class MemoField;
class OptionalDateField;

/// The lower part of the notes window: one note, and whether the user has changed it.
class NoteEditor : public QWidget {
    Q_OBJECT

public:
    NoteEditor();

    void setVehicles(const LookupItems& vehicles);

    /// Shows a stored note, or the start of a new one, as unchanged.
    void setNote(const TPoznamkaRec& note);
    TPoznamkaRec note() const;

    /// 0 for a new note.
    int noteId() const { return editedId_; }
    bool isDirty() const { return dirty_; }
    bool canSave() const;

    /// Takes the content for the unchanged note with this id.
    void markClean(int id);

signals:
    void saveRequested();
    void discardRequested();

private:
    void markDirty();
    void updateState();

    int editedId_ = 0;
    bool dirty_ = false;
    QLabel* lblRezimEditoru_;
    LookupCombo* cboEditorVozidlo_;
    OptionalDateField* dtpTermin_;
    QCheckBox* cbDulezita_;
    QCheckBox* cbProUcetni_;
    QCheckBox* cbVyrizeno_;
    MemoField* moPoznamka_;
    QLabel* lblPocetZnaku_;
    QPushButton* btnUlozit_;
    QPushButton* btnZrusitZmeny_;
};

} // namespace karvon
