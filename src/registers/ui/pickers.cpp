/*
 * Lets the user pick drivers, contacts or licence groups from a list in a modal window.
 * PickerDialog does the shared work: its pick method loads the rows with the loader it is given,
 * runs the window and returns the selected rows, and the derived classes set only title, columns
 * and list behaviour. The Pick functions build such a window for one call, and the Make functions
 * wrap two of them in a field.
 */
#include "registers/ui/pickers.h"

#include "registers/ui/register_columns.h"
#include "ui/dialog.h"
#include "ui/fields/lookup_fields.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace karvon {
namespace {

/// A list in which OK, Enter or a double click takes the selected rows.
template <typename Row>
class PickerDialog : public Dialog {
public:
    PickerDialog(QWidget* parent, const QString& title, const QString& listName, Columns<Row> columns, int width)
        : Dialog(parent, title), list_(new RecordGrid<Row>(std::move(columns))) {
        list_->setObjectName(listName);
        content()->addWidget(list_);
        QPushButton* ok = addOkCancel();
        // OK can be pressed only while a row is selected, so an empty list can only be cancelled.
        connect(list_, &GridView::currentRecordChanged, this,
                [=, this] { ok->setEnabled(!list_->selected().empty()); });
        connect(list_, &GridView::recordActivated, this, &Dialog::accept);
        resize(width, 400);
    }

    template <typename... Arguments>
    std::vector<Row> pick(db::Connection& db, Arguments&&... load) {
        // Failures are reported over the parent, since this window is not shown yet.
        const bool loaded = RunGuarded(parentWidget(), lng::Dialogs("CantObtainData"),
                                       [&] { list_->setRows(db::Read(db, std::forward<Arguments>(load)...)); });
        list_->selectFirstRecord();
        list_->setFocus();
        // After a failed load the window does not open at all. Failure and cancelling both give an
        // empty vector, which callers cannot tell apart.
        return loaded && RunModal(*this) ? list_->selected() : std::vector<Row>();
    }

protected:
    RecordGrid<Row>* list_;
};

class TfmVyberRidice : public PickerDialog<Driver> {
public:
    explicit TfmVyberRidice(QWidget* parent)
        : PickerDialog(parent, lng::Other("Drivers"), "lvRidici", DriverColumns(), 760) {
        list_->setSort({0, Qt::AscendingOrder});
    }
};

class TfmVyberZakaznika : public PickerDialog<Contact> {
public:
    explicit TfmVyberZakaznika(QWidget* parent)
        : PickerDialog(parent, lng::Other("Contacts"), "lvKontakty", ContactColumns(), 860) {}
};

class TfmVyberSkupinyRO : public PickerDialog<CodeEntry> {
public:
    explicit TfmVyberSkupinyRO(QWidget* parent)
        : PickerDialog(parent, lng::Dialogs("dlgDLGroupsCaption"), "lvSeznam", LicenceGroupColumns(), 900) {
        // Several groups may be taken at once, which is why PickLicenceGroups returns the whole
        // vector while the other two use only the first row.
        list_->setMultiSelect(true);
        list_->setRowHint(&CodeEntry::note);
    }
};

template <typename Person>
std::optional<LookupItem> ChosenPerson(const std::vector<Person>& chosen) {
    if (chosen.empty())
        return std::nullopt;
    return LookupItem{chosen.front().id, PersonName(chosen.front().firstName, chosen.front().surname)};
}

} // namespace

std::optional<LookupItem> PickDriver(QWidget* parent, db::Connection& db) {
    // The window is a temporary that lives until the end of this statement; pick returns copies of
    // the rows, so the result does not depend on it.
    return ChosenPerson(TfmVyberRidice(parent).pick(db, LoadDrivers));
}

std::optional<LookupItem> PickContact(QWidget* parent, db::Connection& db) {
    return ChosenPerson(TfmVyberZakaznika(parent).pick(db, LoadContacts));
}

std::vector<CodeEntry> PickLicenceGroups(QWidget* parent, db::Connection& db) {
    return TfmVyberSkupinyRO(parent).pick(db, LoadCodeEntries, DescribeCodeList(CodeListKind::LicenceGroups));
}

PickerField* MakeDriverField(const QString& name, QWidget* window, db::Connection& db) {
    // The field keeps the window pointer and a reference to the connection, so both must live as
    // long as it can open the picker.
    return new PickerField(name, [window, &db] { return PickDriver(window, db); });
}

PickerField* MakeContactField(const QString& name, QWidget* window, db::Connection& db) {
    return new PickerField(name, [window, &db] { return PickContact(window, db); });
}

} // namespace karvon
