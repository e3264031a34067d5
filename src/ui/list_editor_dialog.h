#pragma once

#include "foundation/db/transaction.h"
#include "foundation/lang/texts.h"
#include "ui/dialog.h"

class QGroupBox;

namespace karvon {

class GridView;

/// A list above the editor of one of its entries, with Edit, Delete, Save and Close. Enter saves; in the list, a
/// double click or F2 edits and Delete deletes. The focus starts in the list, or while it is empty in the first field
/// of the editor. Subclasses supply the steps, which may throw.
class ListEditorDialog : public Dialog {
protected:
    /// What the error report says when a step fails.
    struct FailureTexts {
        TextKey load = lng::Dialogs("CantObtainData");
        TextKey save = lng::Dialogs("CantSaveData");
        TextKey remove = lng::Dialogs("CantDelRecord");
        TextKey update = {}; ///< For saving a stored entry; `save` when null.
        TextKey list = lng::Dialogs("CantObtainData");
    };

    using Dialog::Dialog;

    /// Lays the window out below what `content` already holds, clears the editor and loads the list. Call it last in
    /// the constructor. `editorButtons` stand beside Save.
    void setUp(GridView* list, QLayout* editor, const FailureTexts& failures,
               std::initializer_list<QPushButton*> editorButtons = {});

    /// Puts a button below Edit and Delete. Call it after `setUp`.
    void addListButton(QPushButton* button);

    /// Deleting a row then empties the editor only when it holds that row.
    void keepInputOnDelete() { keepsInput_ = true; }

    /// Runs a step that changes the entries; when it did, empties the editor and loads the list.
    void change(const QString& failure, const std::function<bool()>& step, bool emptiesEditor = true);

    /// The usual body of `deleteEntry`: asks when the settings say so, then deletes.
    bool confirmAndDelete(db::Connection& db, void (*remove)(db::Transaction&, int id), int id);

    /// Makes the editor hold a new entry.
    void startNewEntry();
    void reloadList();

    /// 0 while no row is selected.
    virtual int selectedId() const = 0;
    virtual void loadList() = 0;
    virtual void clearEditor() = 0;

    /// Must leave the editor as it was when it throws.
    virtual void loadEntry(int id) = 0;

    // `id` is 0 for a new entry. Each returns false when the input was refused or the user declined.
    virtual bool saveEntry(int id) = 0;
    virtual bool deleteEntry(int id) = 0;

    void keyPressEvent(QKeyEvent* event) override;

private:
    void btUpravitClick();
    void btUlozitClick();
    void btSmazatClick();
    void setEditedId(int id);
    void focusStart();

    GridView* list_ = nullptr;
    QGroupBox* editor_ = nullptr;
    QVBoxLayout* listButtons_ = nullptr;
    FailureTexts failures_;
    bool keepsInput_ = false;
    int editedId_ = 0;
};

} // namespace karvon
