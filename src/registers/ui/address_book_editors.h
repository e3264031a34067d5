#pragma once

#include "registers/code_lists.h"
#include "ui/dialog.h"
#include "ui/refusal.h"

class QFormLayout;

namespace karvon {

class LookupCombo;

// The editors of the address book, for a new record when `id` is 0. Each returns the id saved, or 0 when cancelled.
int EditDriver(QWidget* parent, db::Connection& db, int id);
int EditContact(QWidget* parent, db::Connection& db, int id);
int EditCompany(QWidget* parent, db::Connection& db, int id);

/// What those editors have in common.
class AddressBookEditor : public Dialog {
public:
    /// Loads the record and shows the window; one that cannot be loaded is reported and never shown.
    int run();

protected:
    AddressBookEditor(QWidget* parent, const QString& title, db::Connection& db, int id);

    /// An optional choice with a button that clears it and one that runs `maintain` and then reloads the list.
    LookupCombo* addChoice(QFormLayout* form, const QString& caption, const QString& name, const CodeTable& table,
                           const QIcon& icon, const QString& hint, std::function<void()> maintain);
    LookupCombo* addChoice(QFormLayout* form, const QString& caption, const QString& name, CodeListKind kind);

    virtual void load(db::Transaction& tx) = 0;

    /// Checks and stores a record; meant as the body of `save`.
    template <typename Record>
    bool store(const Record& record, std::optional<Problem> (*check)(const Record&),
               int (*write)(db::Transaction&, const Record&)) {
        if (Refused(this, check(record)))
            return false;
        editedId_ = db::Write(db_, write, record);
        return true;
    }

    db::Connection& db_;
    int editedId_;

private:
    std::vector<std::pair<LookupCombo*, CodeTable>> choices_;
};

} // namespace karvon
