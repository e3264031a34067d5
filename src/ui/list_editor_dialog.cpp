/*
 * Joins a list of stored entries with an editor below it that creates or changes one entry at a
 * time. The derived dialog supplies the loading, saving and deleting; editedId_ tells whether a
 * save makes a new entry (0) or updates one. Saving and deleting both pass through change(), which
 * reloads the list and places the focus only when the step succeeded.
 */
#include "ui/list_editor_dialog.h"

#include "ui/controls.h"
#include "ui/grid/grid_view.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace karvon {

// Has to come before any other use of the dialog, as it sets the list, the editor and the texts
// for failures. It already calls the derived class's clearing and loading, so the editor's fields
// must exist by then.
void ListEditorDialog::setUp(GridView* list, QLayout* editor, const FailureTexts& failures,
                             std::initializer_list<QPushButton*> editorButtons) {
    list_ = list;
    failures_ = failures;
    QPushButton* edit = MakeButton("btUpravit", lng::Buttons("Edit"), icons::Edit);
    QPushButton* remove = MakeButton("btSmazat", lng::Buttons("Delete"), icons::Delete);
    QPushButton* store = MakeButton("btUlozit", lng::Buttons("Save"), icons::Save);

    listButtons_ = new QVBoxLayout;
    listButtons_->addWidget(edit);
    listButtons_->addWidget(remove);
    listButtons_->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list, 1);
    listRow->addLayout(listButtons_);
    content()->addLayout(listRow, 1);

    editor_ = Make<QGroupBox>("gbEditor");
    editor_->setLayout(editor);
    content()->addWidget(editor_);

    buttons()->addButton(store, QDialogButtonBox::ActionRole);
    for (QPushButton* button : editorButtons)
        buttons()->addButton(button, QDialogButtonBox::ActionRole);
    addClose();
    store->setDefault(true);

    connect(edit, &QPushButton::clicked, this, &ListEditorDialog::btUpravitClick);
    connect(remove, &QPushButton::clicked, this, &ListEditorDialog::btSmazatClick);
    connect(store, &QPushButton::clicked, this, &ListEditorDialog::btUlozitClick);
    connect(list, &GridView::doubleClicked, this, &ListEditorDialog::btUpravitClick);
    connect(list, &GridView::deletePressed, this, &ListEditorDialog::btSmazatClick);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &ListEditorDialog::btUpravitClick);
    const auto updateButtons = [=, this] {
        edit->setEnabled(selectedId() > 0);
        remove->setEnabled(selectedId() > 0);
    };
    connect(list, &GridView::currentRecordChanged, this, updateButtons);

    startNewEntry();
    reloadList();
    // Called once by hand, so that the buttons are right even if loading did not change the
    // current record.
    updateButtons();
    focusStart();
}

void ListEditorDialog::addListButton(QPushButton* button) {
    // The last item is the stretch, and the new button goes in front of it. With Edit, Delete and
    // the stretch, the count of 3 gives place 2, and the button at place 1 precedes the new one in
    // the tab order.
    const int stretch = listButtons_->count() - 1;
    listButtons_->insertWidget(stretch, button);
    setTabOrder(listButtons_->itemAt(stretch - 1)->widget(), button);
}

// False means that the user declined; change() then leaves the list and the editor alone.
bool ListEditorDialog::confirmAndDelete(db::Connection& db, void (*remove)(db::Transaction&, int id), int id) {
    if (!ConfirmDeletion(this))
        return false;
    db::Write(db, remove, id);
    return true;
}

void ListEditorDialog::startNewEntry() {
    setEditedId(0);
    clearEditor();
}

void ListEditorDialog::reloadList() {
    RunGuarded(this, failures_.list, [this] { loadList(); });
}

void ListEditorDialog::keyPressEvent(QKeyEvent* event) {
    // Delete pressed on a focused button is meant for the list's selected entry. In any other
    // widget the key keeps its usual handling, so that it cannot remove an entry while text is
    // edited.
    if (event->key() == Qt::Key_Delete && qobject_cast<QPushButton*>(focusWidget()))
        btSmazatClick();
    else
        Dialog::keyPressEvent(event);
}

void ListEditorDialog::btUpravitClick() {
    const int id = selectedId();
    // The id is taken over only after the entry has loaded; otherwise a later save could write the
    // editor's contents over an entry that was never shown.
    if (id > 0 && RunGuarded(this, failures_.load, [&] { loadEntry(id); }))
        setEditedId(id);
}

void ListEditorDialog::btUlozitClick() {
    // Enter does not move the focus, so a date being typed has not yet been taken.
    if (QWidget* editing = focusWidget(); editing && editing->hasFocus()) {
        // Losing the focus makes the field take what was typed, and it gets the focus back at
        // once.
        editing->clearFocus();
        editing->setFocus();
    }
    // Without a text of its own for updates, a failed update is reported with the one for saving.
    const bool updates = editedId_ > 0 && !failures_.update.isNull();
    change(updates ? failures_.update : failures_.save, [this] { return saveEntry(editedId_); });
}

void ListEditorDialog::btSmazatClick() {
    // Created before the entry goes and destroyed only after change() has reloaded the list, so it
    // spans the whole removal.
    const GridView::ChoiceAfterRemoval place(*list_);
    // With keepsInput_ set, deleting entry 3 while 7 is edited keeps the input. Deleting 7 itself
    // empties the editor, or the next save would update an entry that no longer exists.
    if (const int id = selectedId(); id > 0)
        change(
            failures_.remove, [&] { return deleteEntry(id); }, !keepsInput_ || id == editedId_);
}

// A step that fails or returns false ends here, with the user's input still in the editor.
void ListEditorDialog::change(const QString& failure, const std::function<bool()>& step, bool emptiesEditor) {
    bool changed = false;
    RunGuarded(this, failure, [&] { changed = step(); });
    if (!changed)
        return;
    if (emptiesEditor)
        startNewEntry();
    reloadList();
    focusStart();
}

/// An empty list has nothing to act on, so the user starts with the first field of a new entry.
void ListEditorDialog::focusStart() {
    if (!list_->isEmpty())
        return list_->setFocus();
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // editor. Visibility is judged relative to the dialog, because setUp runs this before the
    // dialog itself is shown.
    for (QWidget* field = editor_->nextInFocusChain(); field != editor_; field = field->nextInFocusChain()) {
        if (editor_->isAncestorOf(field) && field->isEnabled() && field->isVisibleTo(this) &&
            (field->focusPolicy() & Qt::TabFocus))
            return field->setFocus();
    }
    list_->setFocus();
}

void ListEditorDialog::setEditedId(int id) {
    editedId_ = id;
    editor_->setTitle(id > 0 ? lng::MenuEdit("EditRecord") : lng::MenuEdit("NewRecord"));
}

} // namespace karvon
