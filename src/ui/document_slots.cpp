/*
 * Shows the files attached to a record as numbered rows of controls, and opens or exports them. A
 * row whose document has a `chosenPath` works from that file on disk; with an empty path the
 * content is read from the database when it is needed. Every change of a row's document goes
 * through `fillSlot`, which keeps the controls in step with it, while a typed description stays in
 * its field until `value` collects it. The free functions at the end work without the widget and
 * put opened documents in temporary folders with a common prefix.
 */
#include "ui/document_slots.h"

#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/refusal.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace karvon {
namespace {

/// Marks the folders of opened documents as the program's own, so that they can be found again after a kill.
constexpr char DocumentFolderPrefix[] = "karvon-document-";

// The notice is a named local, so it lasts until the read has returned. An empty result makes both
// callers stop without a message.
std::optional<DocumentFile> ReadStored(QWidget* parent, db::Connection& db, const DocumentTable& table, int recordId,
                                       int slot) {
    const WaitNotice notice(parent, lng::Dialogs("ReadingData"));
    return db::Read(db, ReadDocument, table, recordId, slot);
}

} // namespace

// The table description is copied, but the connection is kept by reference and must outlive the
// widget.
DocumentSlots::DocumentSlots(db::Connection& db, const DocumentTable& table, QWidget* parent)
    : QGroupBox(lng::Dialogs("dlgVMAttachedDocuments"), parent), db_(db), table_(table) {
    setObjectName("gbDokumenty");
    auto* grid = new QGridLayout(this);
    for (int slot = 1; slot <= table.slotCount; ++slot)
        addSlot(*grid, slot);
    // This must follow the loop, because it fills every slot through `at`, which needs the rows to
    // exist.
    clear();
}

// Slots count from 1 while `slots_` counts from 0. The rows must be added in ascending order,
// since `at(slot)` relies on slot 3 being element 2.
void DocumentSlots::addSlot(QGridLayout& grid, int slot) {
    const QString number = QString::number(slot);
    auto* file = Make<QLineEdit>("edDokument" + number);
    file->setReadOnly(true);
    file->setFocusPolicy(Qt::NoFocus);
    file->setPlaceholderText(lng::Other("NoDocument"));
    auto* description = new TextField("ledPopisDokumentu" + number, MaxDocumentDescription);
    QLabel* label = MakeLabel(WithColon(lng::Dialogs("dlgVMDescription")));
    label->setBuddy(description);

    const auto button = [&](const char* name, IconName icon, TextKey hint, auto command) {
        QToolButton* made = MakeToolButton(name + number, icon, hint);
        connect(made, &QToolButton::clicked, this, command);
        return made;
    };
    QWidget* attach = button("btVybrat", icons::Attachment, lng::Hints("AttachDocument"), [=, this] { choose(slot); });
    QWidget* open =
        button("btZobrazit", icons::Preview, lng::Hints("ShowAttachedDocument"), [=, this] { showDocument(slot); });
    QWidget* save =
        button("btUlozit", icons::Save, lng::Hints("ExportAttachedDocument"), [=, this] { exportDocument(slot); });
    // The focus moves first, because emptying the slot disables this button and Qt would then pass
    // the focus on to some other control. The attach button stays enabled in an empty slot.
    QWidget* remove = button("btSmazat", icons::Delete, lng::Hints("DelAttachedDocument"), [=, this] {
        attach->setFocus();
        fillSlot(slot, {});
    });

    int column = 0;
    for (QWidget* control : std::initializer_list<QWidget*>{file, attach, label, description, open, save, remove})
        grid.addWidget(control, slot - 1, column++);
    // The last list holds the controls that are disabled while the slot is empty. The attach
    // button is left out, or an empty slot could never be filled.
    slots_.push_back({{}, file, description, {label, description, open, save, remove}});
}

// Slots beyond the end of the list are emptied. With three slots and one document, slot 1 gets
// `documents[0]` and slots 2 and 3 get an empty `Document`, which is also how `clear` works.
void DocumentSlots::setValue(int recordId, const Documents& documents) {
    recordId_ = recordId;
    for (int slot = 1; slot <= table_.slotCount; ++slot)
        fillSlot(slot, slot <= std::ssize(documents) ? documents[slot - 1] : Document());
}

// Gives one entry for each slot, empty ones included, so that an entry's position tells its slot.
// The description comes from the field because typing does not change the kept document.
Documents DocumentSlots::value() const {
    Documents documents;
    for (const Slot& slot : slots_) {
        Document document = slot.document;
        document.description = slot.description->value();
        documents.push_back(std::move(document));
    }
    return documents;
}

void DocumentSlots::fillSlot(int slot, const Document& document) {
    Slot& shown = at(slot);
    shown.document = document;
    shown.file->setText(document.shownName(slot));
    shown.file->setToolTip(HintText(shown.file->text()));
    shown.description->setValue(document.description);
    for (QWidget* control : std::as_const(shown.needDocument))
        control->setEnabled(!document.isEmpty());
}

// Cancelling gives an empty path and leaves the slot alone. A chosen file replaces the whole
// document, including a description already typed, and its name, cut to the limit, becomes the new
// description.
void DocumentSlots::choose(int slot) {
    const QString path = ChooseFileToOpen(this, lng::Dialogs("ChooseFile"), {AllFilesFilter()});
    if (!path.isEmpty())
        fillSlot(slot,
                 {.description = CutText(QFileInfo(path).fileName(), MaxDocumentDescription), .chosenPath = path});
}

bool DocumentSlots::checkChosenFile(int slot) {
    return !Refused(this, CheckDocuments({at(slot).document}));
}

// A chosen file is opened where it lies, a stored one from a temporary copy.
void DocumentSlots::showDocument(int slot) {
    const QString path = at(slot).document.chosenPath;
    if (path.isEmpty())
        OpenAttachedDocument(this, db_, table_, recordId_, slot);
    else if (checkChosenFile(slot))
        OpenFile(this, path);
}

void DocumentSlots::exportDocument(int slot) {
    if (!checkChosenFile(slot))
        return;
    RunGuarded(this, lng::Dialogs("CantCreateFile"), [&] {
        // Both sources end as a name and content, so the rest need not know which it was. They are
        // read before the target is asked for, because the dialog suggests the file's name.
        const QString path = at(slot).document.chosenPath;
        const auto file = path.isEmpty() ? ReadStored(this, db_, table_, recordId_, slot)
                                         : DocumentFile{QFileInfo(path).fileName(), ReadFile(path)};
        if (!file)
            return;
        const QString target = ChooseFileToSave(this, lng::Dialogs("ChooseFile"), {AllFilesFilter()}, file->name);
        if (target.isEmpty())
            return;
        WriteFile(target, file->content);
        ShowInformation(this, lng::Dialogs("FileCreatedSaved"));
    });
}

void RemoveOpenedDocuments() {
    RemoveLeftovers(QDir::tempPath(), DocumentFolderPrefix, true);
}

void OpenAttachedDocument(QWidget* parent, db::Connection& db, const DocumentTable& table, int recordId, int slot) {
    RunGuarded(parent, lng::Dialogs("CantObtainData"), [&] {
        if (const auto file = ReadStored(parent, db, table, recordId, slot)) {
            // Each opening asks for a folder of its own, which lets the file keep its stored name.
            const QString path = WithTrailingSlash(NewTempFolder(DocumentFolderPrefix)) + file->name;
            WriteFile(path, file->content, FileAccess::Private);
            OpenFile(parent, path);
        }
    });
}

QMenu* AddDocumentsMenu(QMenu& menu, const QString& title, QWidget* parent, db::Connection& db,
                        const DocumentTable& table, int recordId) {
    // Starts with an empty document for each slot. With record 0, a closed connection or a failed
    // read these remain, and the menu still lists the slots, all disabled.
    Documents documents(table.slotCount);
    if (recordId > 0 && db.isOpen())
        RunGuarded(parent, lng::Dialogs("CantObtainData"),
                   [&] { documents = db::Read(db, LoadDocuments, table, recordId); });

    QMenu* items = menu.addMenu(icons::Attachment, title);
    for (int slot = 1; const Document& document : documents) {
        const QString caption = document.isEmpty() ? lng::Other("NoDocument").text() : document.caption(slot);
        // The command runs after this function has returned, so it copies the table and the ids.
        // The connection is held by reference and must outlive the menu item.
        QAction* item = items->addAction(MenuText(caption), parent,
                                         [=, &db] { OpenAttachedDocument(parent, db, table, recordId, slot); });
        item->setEnabled(!document.isEmpty());
        ++slot;
    }
    return items;
}

} // namespace karvon
