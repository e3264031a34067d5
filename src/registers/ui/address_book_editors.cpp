/*
 * Gives the address book editors their shared run: the combos registered through addChoice() are
 * filled and an existing record is loaded in one transaction, then the window is shown modally. A
 * subclass registers its combos in its constructor, because run() fills just what choices_ holds
 * by then.
 */
#include "registers/ui/address_book_editors.h"

#include "registers/ui/register_windows.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QToolButton>

namespace karvon {

AddressBookEditor::AddressBookEditor(QWidget* parent, const QString& title, db::Connection& db, int id)
    : Dialog(parent, title), db_(db), editedId_(id) {}

int AddressBookEditor::run() {
    const bool loaded = RunGuarded(parentWidget(), lng::Dialogs("CantObtainData"), [this] {
        db::Transaction tx(db_);
        // The lists are filled ahead of load(), which selects ids among their items.
        for (const auto& [combo, table] : choices_)
            combo->setItems(LoadCodeItems(tx, table));
        if (editedId_ > 0)
            load(tx);
    });
    // A failed load gives 0, the same as cancelling. After a successful save editedId_ holds the
    // id that store() got from the write.
    return loaded && RunModal(*this) ? editedId_ : 0;
}

LookupCombo* AddressBookEditor::addChoice(QFormLayout* form, const QString& caption, const QString& name,
                                          const CodeTable& table, const QIcon& icon, const QString& hint,
                                          std::function<void()> maintain) {
    auto* combo = new LookupCombo(name);
    QToolButton* edit = MakeToolButton(name + "Upravit", icon, hint);
    QToolButton* clear = MakeToolButton(name + "Smazat", icons::Clear, lng::Hints("ClearChoice"));
    AddField(form, caption, combo, {edit, clear});
    choices_.emplace_back(combo, table);

    connect(clear, &QToolButton::clicked, combo, &LookupCombo::selectNone);
    // The copies of `combo` and `table` let the handler outlive this call; the inner lambda can
    // use references because it runs at once.
    connect(edit, &QToolButton::clicked, this, [=, this] {
        RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
            maintain();
            combo->setItems(db::Read(db_, LoadCodeItems, table));
        });
    });
    return combo;
}

LookupCombo* AddressBookEditor::addChoice(QFormLayout* form, const QString& caption, const QString& name,
                                          CodeListKind kind) {
    return addChoice(form, caption, name, DescribeCodeList(kind).table, icons::Edit, lng::Hints("EditList"),
                     [this, kind] { ManageCodeList(this, db_, kind); });
}

} // namespace karvon
