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

class TfmRidiciEdit : public AddressBookEditor {
public:
    TfmRidiciEdit(QWidget* parent, db::Connection& db, int id)
        : AddressBookEditor(parent, id > 0 ? lng::Dialogs("dlgDrvEditEditRecord") : lng::Dialogs("dlgDrvEditNewRecord"),
                            db, id) {
        auto* form = new QFormLayout;
        AddField(form, lng::Dialogs("dlgDrvEditName"), ledJmeno);
        AddField(form, lng::Dialogs("dlgDrvEditSurname"), ledPrijmeni);
        AddField(form, lng::Dialogs("dlgDrvEditBirth"), dtpNarozeni);
        cboPozice = addChoice(form, lng::Dialogs("dlgDrvEditPosition"), "cboPozice", CodeListKind::Positions);
        AddField(form, lng::Dialogs("dlgDrvEditNote"), moPoznamka);
        content()->addLayout(form);
        content()->addWidget(groupsBox(), 1);
        addOkCancel();
        resize(540, 480);
    }

private:
    QGroupBox* groupsBox() {
        QToolButton* add = MakeToolButton("btPridatSkupiny", icons::Add, lng::Hints("AddDLGroup"));
        QToolButton* remove = MakeToolButton("btOdebratSkupiny", RemoveIcon, lng::Hints("RemoveDLGroup"));
        lvSkupinyRO->setMultiSelect(true);
        lvSkupinyRO->setRowHint(&CodeEntry::note);
        connect(add, &QToolButton::clicked, this, [this] { addGroups(); });
        connect(remove, &QToolButton::clicked, this, [this] { removeGroups(); });
        connect(lvSkupinyRO, &GridView::deletePressed, this, [this] { removeGroups(); });

        auto* commands = new QVBoxLayout;
        commands->addWidget(add);
        commands->addWidget(remove);
        commands->addStretch();
        auto* box = new QGroupBox(lng::Dialogs("dlgDrvEditDLGroups"));
        auto* layout = new QHBoxLayout(box);
        layout->addWidget(lvSkupinyRO);
        layout->addLayout(commands);
        return box;
    }

    void addGroups() {
        std::vector<CodeEntry> groups = lvSkupinyRO->rows();
        AddLicenceGroups(groups, PickLicenceGroups(this, db_));
        lvSkupinyRO->setRows(std::move(groups));
    }

    void removeGroups() {
        std::vector<CodeEntry> groups = lvSkupinyRO->rows();
        for (const CodeEntry& removed : lvSkupinyRO->selected())
            std::erase_if(groups, [&](const CodeEntry& group) { return group.id == removed.id; });
        lvSkupinyRO->setRows(std::move(groups));
    }

    void load(db::Transaction& tx) override {
        const Driver driver = LoadDriver(tx, EditedId);
        ledJmeno->setValue(driver.firstName);
        ledPrijmeni->setValue(driver.surname);
        dtpNarozeni->setValue(driver.bornOn);
        cboPozice->selectId(driver.positionId);
        moPoznamka->setValue(driver.note);
        lvSkupinyRO->setRows(driver.licenceGroups);
    }

    bool save() override {
        return store(Driver{EditedId, ledJmeno->value(), ledPrijmeni->value(), cboPozice->currentId(),
                            dtpNarozeni->value(), moPoznamka->value(), lvSkupinyRO->shownRows()},
                     CheckDriver, SaveDriver);
    }

    TextField* ledJmeno = new TextField("ledJmeno", 20);
    TextField* ledPrijmeni = new TextField("ledPrijmeni", 20);
    DateField* dtpNarozeni = new DateField("dtpNarozeni");
    LookupCombo* cboPozice = nullptr;
    MemoField* moPoznamka = new MemoField("moPoznamka", 100);
    RecordGrid<CodeEntry>* lvSkupinyRO = Make<RecordGrid<CodeEntry>>("lvSkupinyRO", LicenceGroupColumns());
};

} // namespace

int EditDriver(QWidget* parent, db::Connection& db, int id) {
    return TfmRidiciEdit(parent, db, id).run();
}

} // namespace karvon
