#pragma once

#include "foundation/db/documents.h"

#include <QGroupBox>

class QGridLayout;
class QLineEdit;
class QMenu;

namespace karvon {

class TextField;

/// The attached documents of a record in its editor. It writes nothing: pass `value` to `CheckDocuments` and
/// `SaveDocuments`.
class DocumentSlots : public QGroupBox {
public:
    DocumentSlots(db::Connection& db, const DocumentTable& table, QWidget* parent = nullptr);

    /// Shows what `LoadDocuments` gave for this record.
    void setValue(int recordId, const Documents& documents);
    void clear() { setValue(0, {}); }

    Documents value() const;

private:
    struct Slot {
        Document document;
        QLineEdit* file;
        TextField* description;
        QList<QWidget*> needDocument;
    };

    void addSlot(QGridLayout& grid, int slot);
    void fillSlot(int slot, const Document& document);
    void choose(int slot);
    void showDocument(int slot);
    void exportDocument(int slot);
    bool checkChosenFile(int slot);
    Slot& at(int slot) { return slots_[slot - 1]; }

    db::Connection& db_;
    DocumentTable table_;
    int recordId_ = 0;
    std::vector<Slot> slots_;
};

/// Removes the temporary folders of the documents that this run opened, and those that runs which have ended left:
/// at the end, and at the start for those of a killed run. Another instance's stay while it runs.
void RemoveOpenedDocuments();

/// Opens a stored document with its default program, from a private temporary folder. Reports its own failures.
void OpenAttachedDocument(QWidget* parent, db::Connection& db, const DocumentTable& table, int recordId, int slot);

/// Adds a sub-menu with an item for each slot of the record, which may be 0 for none. Reports its own failures.
QMenu* AddDocumentsMenu(QMenu& menu, const QString& title, QWidget* parent, db::Connection& db,
                        const DocumentTable& table, int recordId);

} // namespace karvon
