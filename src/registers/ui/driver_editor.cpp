/*
 * Edits one driver: personal data in a form and, below it, a grid of licence groups. Changes to
 * the groups stay in the grid until save() gathers the form and the rows into one Driver, so
 * cancelling drops them along with the rest. The base class loads the record, checks it and writes
 * it.
 */
#include "registers/ui/address_book_editors.h"
#include "registers/ui/pickers.h"
#include "registers/ui/register_columns.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QToolButton>

namespace karvon {
namespace {

constexpr IconName RemoveIcon{"list-remove"};

// The fields are created by the member initialisers at the end of the class, so the constructor
// body just arranges them and adds the one combo that needs addChoice().
class TfmRidiciEdit : public AddressBookEditor {
public:
    TfmRidiciEdit(QWidget* parent, db::Connection& db, int id)
        : AddressBookEditor(parent, id > 0 ? lng::Dialogs("dlgDrvEditEditRecord") : lng::Dialogs("dlgDrvEditNewRecord"),
                            db, id) {
        auto* form = new QFormLayout;
        AddField(form, lng::Dialogs("dlgDrvEditName"), ledJmeno_);
        AddField(form, lng::Dialogs("dlgDrvEditSurname"), ledPrijmeni_);
        // The date of birth is known only once the user enters it.
        dtpNarozeni_->setValue(QDate());
        AddField(form, lng::Dialogs("dlgDrvEditBirth"), dtpNarozeni_);
        cboPozice_ = addChoice(form, lng::Dialogs("dlgDrvEditPosition"), "cboPozice", CodeListKind::Positions);
        AddField(form, lng::Dialogs("dlgDrvEditNote"), moPoznamka_);
        content()->addLayout(form);
        // The stretch of 1 gives spare height to the groups and leaves the form at its natural
        // size.
        content()->addWidget(groupsBox(), 1);
        addOkCancel();
        resize(540, 480);
    }

private:
    // Builds the grid with its two buttons beside it. The box has no parent yet; the constructor
    // places it in the window.
    QGroupBox* groupsBox() {
        QToolButton* add = MakeToolButton("btPridatSkupiny", icons::Add, lng::Hints("AddDLGroup"));
        QToolButton* remove = MakeToolButton("btOdebratSkupiny", RemoveIcon, lng::Hints("RemoveDLGroup"));
        lvSkupinyRo_->setMultiSelect(true);
        // The note of a group has the row hint as well, so a long description can be read there.
        lvSkupinyRo_->setRowHint(&CodeEntry::note);
        connect(add, &QToolButton::clicked, this, [this] { addGroups(); });
        connect(remove, &QToolButton::clicked, this, [this] { removeGroups(); });
        // The Delete key does the same as the remove button.
        connect(lvSkupinyRo_, &GridView::deletePressed, this, [this] { removeGroups(); });

        auto* commands = new QVBoxLayout;
        commands->addWidget(add);
        commands->addWidget(remove);
        commands->addStretch();
        auto* box = new QGroupBox(lng::Dialogs("dlgDrvEditDLGroups"));
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(lvSkupinyRo_);
        layout->addLayout(commands);
        return box;
    }

    // Works on a copy of the rows and puts it back whole. The groups already listed are handed
    // over together with the picked ones, so that AddLicenceGroups() can see both.
    void addGroups() {
        std::vector<CodeEntry> groups = lvSkupinyRo_->rows();
        AddLicenceGroups(groups, PickLicenceGroups(this, db_));
        lvSkupinyRo_->setRows(std::move(groups));
    }

    // Takes the selected groups off this driver in the grid alone; neither the code list nor the
    // database is touched.
    void removeGroups() {
        std::vector<CodeEntry> groups = lvSkupinyRo_->rows();
        // Rows are matched by id and erased from the copy, so the grid and its selection stay
        // unchanged during the loop. With groups 1, 2 and 3 listed and 1 and 3 selected, 2
        // remains. An empty selection removes nothing.
        for (const CodeEntry& removed : lvSkupinyRo_->selected())
            std::erase_if(groups, [&](const CodeEntry& group) { return group.id == removed.id; });
        lvSkupinyRo_->setRows(std::move(groups));
    }

    // Runs for an existing driver only. A new one starts with an empty grid and no date of birth.
    void load(db::Transaction& tx) override {
        const Driver driver = LoadDriver(tx, editedId_);
        ledJmeno_->setValue(driver.firstName);
        ledPrijmeni_->setValue(driver.surname);
        dtpNarozeni_->setValue(driver.bornOn);
        cboPozice_->selectId(driver.positionId);
        moPoznamka_->setValue(driver.note);
        lvSkupinyRo_->setRows(driver.licenceGroups);
    }

    bool save() override {
        // Driver is filled by position, so these values must keep the order of its members. The
        // leading id is 0 for a new driver.
        return store(Driver{editedId_, ledJmeno_->value(), ledPrijmeni_->value(), cboPozice_->currentId(),
                            dtpNarozeni_->value(), moPoznamka_->value(), lvSkupinyRo_->shownRows()},
                     CheckDriver, SaveDriver);
    }

    TextField* ledJmeno_ = new TextField("ledJmeno", 20);
    TextField* ledPrijmeni_ = new TextField("ledPrijmeni", 20);
    DateField* dtpNarozeni_ = new DateField("dtpNarozeni");
    LookupCombo* cboPozice_ = nullptr;
    MemoField* moPoznamka_ = new MemoField("moPoznamka", 100);
    RecordGrid<CodeEntry>* lvSkupinyRo_ = Make<RecordGrid<CodeEntry>>("lvSkupinyRO", LicenceGroupColumns());
};

} // namespace

int EditDriver(QWidget* parent, db::Connection& db, int id) {
    return TfmRidiciEdit(parent, db, id).run();
}

} // namespace karvon
