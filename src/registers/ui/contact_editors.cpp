/*
 * Builds the contact and company windows from one template that binds each text field to a QString
 * member of the record. The subclass constructors add rows to the two columns and then call
 * finishLayout(), which has to come last and cannot be left out. Loading and saving walk the same
 * bindings, while the ids chosen in combos are copied by each subclass itself. A contact can open
 * the company editor to add a new company, so the two windows may be stacked.
 */
#include "foundation/common/formats.h"
#include "registers/contacts.h"
#include "registers/ui/address_book_editors.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"

#include <QFormLayout>

namespace karvon {
namespace {

/// The two columns of text fields, and the note, of a contact or a company.
template <typename Entry>
class EntryEditor : public AddressBookEditor {
protected:
    // One text row: its caption, object name and length limit, and the member of the record it
    // edits.
    struct Text {
        TextKey caption;
        const char* name;
        int limit;
        QString Entry::*member;
    };

    using AddressBookEditor::AddressBookEditor;

    // Adds rows in the order given and remembers each field with its member. A text added here
    // needs no further code in load() or save().
    void addTexts(QFormLayout* form, std::initializer_list<Text> texts) {
        for (const Text& text : texts) {
            auto* field = new TextField(text.name, text.limit);
            AddField(form, text.caption, field);
            fields_.emplace_back(field, text.member);
        }
    }

    /// Ends the left column with the note and the right one with the moment of adding, and lays them out.
    void finishLayout(const QString& noteCaption, const QString& addedName) {
        // Created here and not in the constructor, so showEntry() must not run before
        // finishLayout().
        addedAt_ = Make<QLineEdit>(addedName);
        addedAt_->setReadOnly(true);
        // The moment of adding is for reading only, so the Tab key passes over it.
        addedAt_->setFocusPolicy(Qt::NoFocus);
        AddField(left_, noteCaption, moPoznamka_);
        AddField(right_, lng::Dialogs("AddedOn"), addedAt_);

        auto* columns = new QHBoxLayout;
        // Until this point the two form layouts belong to no parent; adding them hands their
        // ownership to Qt. The equal stretch of 1 shares the width evenly.
        columns->addLayout(left_, 1);
        columns->addSpacing(12);
        columns->addLayout(right_, 1);
        content()->addLayout(columns);
        addOkCancel();
        // The height is taken from the size hint, so this follows the adding of the columns and
        // buttons it has to cover.
        resize(720, sizeHint().height());
    }

    // Fills the bound texts, the note and the moment of adding. Ids chosen in combos are left to
    // the caller, as Entry has no common member for them.
    void showEntry(const Entry& entry) {
        for (const auto& [field, member] : fields_)
            field->setValue(entry.*member);
        moPoznamka_->setValue(entry.note);
        addedAt_->setText(FormatDateTime(entry.addedAt));
    }

    // The reverse of showEntry(), but not a full copy: addedAt and the ids chosen in combos keep
    // the values of a fresh Entry. The caller must set those ids before storing it.
    Entry readEntry() const {
        Entry entry;
        // 0 for a new record, otherwise the id being edited.
        entry.id = editedId_;
        for (const auto& [field, member] : fields_)
            entry.*member = field->value();
        entry.note = moPoznamka_->value();
        return entry;
    }

    // These initialisers run before the body of a subclass constructor, so the columns are ready
    // for its first addTexts().
    QFormLayout* left_ = new QFormLayout;
    QFormLayout* right_ = new QFormLayout;

private:
    // The pointers do not own the fields, which live in the window's layout.
    std::vector<std::pair<TextField*, QString Entry::*>> fields_;
    MemoField* moPoznamka_ = new MemoField("moPoznamka", 100);
    QLineEdit* addedAt_ = nullptr;
};

// Edits one contact, with its company and position chosen from lists. The title follows the id,
// for example 0 opens it as a new contact and 7 as an existing one.
class TfmKontaktyEdit : public EntryEditor<Contact> {
public:
    TfmKontaktyEdit(QWidget* parent, db::Connection& db, int id)
        : EntryEditor(parent, id > 0 ? lng::Dialogs("dlgContEditEditContact") : lng::Dialogs("dlgContEditNewContact"),
                      db, id) {
        addTexts(left_, {{lng::Dialogs("dlgContEditTitle"), "ledTitul", 5, &Contact::title},
                         {lng::Dialogs("dlgContEditName"), "ledJmeno", 50, &Contact::firstName},
                         {lng::Dialogs("dlgContEditSurname"), "ledPrijmeni", 50, &Contact::surname}});
        // The button beside this combo adds a company instead of managing a list: id 0 opens an
        // empty company editor. The id it returns is dropped, so the user picks the new company
        // from the reloaded list.
        cboFirma_ = addChoice(left_, lng::Dialogs("dlgContEditCompany"), "cboFirma", codes::Companies, icons::Add,
                              lng::Dialogs("dlgCompEditNewCompany"), [this] { EditCompany(this, db_, 0); });
        cboPozice_ = addChoice(left_, lng::Dialogs("dlgContEditPosition"), "cboPozice", CodeListKind::Positions);
        // A separate call, because rows stand in the order they are added and this one belongs
        // below the two combos.
        addTexts(left_, {{lng::Dialogs("dlgContEditWeb"), "ledWeb", 50, &Contact::web}});
        addTexts(right_, {{lng::Dialogs("dlgContEditPhoneMobile"), "ledMobil", 20, &Contact::mobilePhone},
                          {lng::Dialogs("dlgContEditPhoneHome"), "ledTelefonDomu", 20, &Contact::homePhone},
                          {lng::Dialogs("dlgContEditPhoneWork"), "ledTelefonPrace", 20, &Contact::workPhone},
                          {lng::Dialogs("dlgContEditFax"), "ledFax", 20, &Contact::fax},
                          {lng::Dialogs("dlgContEditEmailHome"), "ledEmailDomu", 50, &Contact::homeEmail},
                          {lng::Dialogs("dlgContEditEmailWork"), "ledEmailPrace", 50, &Contact::workEmail},
                          {lng::Dialogs("dlgContEditStreet"), "ledUlice", 30, &Contact::street},
                          {lng::Dialogs("dlgContEditCity"), "ledMesto", 30, &Contact::city},
                          {lng::Dialogs("dlgContEditZIPCode"), "ledPSC", 10, &Contact::postalCode},
                          {lng::Dialogs("dlgContEditCountry"), "ledStat", 30, &Contact::country}});
        finishLayout(lng::Dialogs("dlgContEditNote"), "edPridanDne");
    }

private:
    // Called by run() for an existing id, after the combos have their items. For a new contact it
    // is skipped and the fields stay as constructed.
    void load(db::Transaction& tx) override {
        const Contact contact = LoadContact(tx, editedId_);
        showEntry(contact);
        cboFirma_->selectId(contact.companyId);
        cboPozice_->selectId(contact.positionId);
    }

    // False means that CheckContact found a problem and nothing was written.
    bool save() override {
        Contact contact = readEntry();
        contact.companyId = cboFirma_->currentId();
        contact.positionId = cboPozice_->currentId();
        return store(contact, CheckContact, SaveContact);
    }

    LookupCombo* cboFirma_;
    LookupCombo* cboPozice_;
};

// Edits one company in the same way as a contact, with its category as the single choice.
class TfmFirmyEdit : public EntryEditor<Company> {
public:
    TfmFirmyEdit(QWidget* parent, db::Connection& db, int id)
        : EntryEditor(parent, id > 0 ? lng::Dialogs("dlgCompEditEditCompany") : lng::Dialogs("dlgCompEditNewCompany"),
                      db, id) {
        addTexts(left_, {{lng::Dialogs("dlgCompEditName"), "ledNazev", 50, &Company::name}});
        cboKategorie_ =
            addChoice(left_, lng::Dialogs("dlgCompEditCategory"), "cboKategorie", CodeListKind::CompanyCategories);
        addTexts(left_, {{lng::Dialogs("dlgCompEditWeb"), "ledWeb", 50, &Company::web}});
        addTexts(right_, {{lng::Dialogs("dlgCompEditPhone"), "ledTelefon", 20, &Company::phone},
                          {lng::Dialogs("dlgCompEditFax"), "ledFax", 20, &Company::fax},
                          {lng::Dialogs("dlgCompEditEmail"), "ledEmail", 50, &Company::email},
                          {lng::Dialogs("dlgCompEditStreet"), "ledUlice", 30, &Company::street},
                          {lng::Dialogs("dlgCompEditCity"), "ledMesto", 30, &Company::city},
                          {lng::Dialogs("dlgCompEditZIPCode"), "ledPSC", 10, &Company::postalCode},
                          {lng::Dialogs("dlgCompEditCountry"), "ledStat", 30, &Company::country}});
        finishLayout(lng::Dialogs("dlgCompEditNote"), "edPridanaDne");
    }

private:
    void load(db::Transaction& tx) override {
        const Company company = LoadCompany(tx, editedId_);
        showEntry(company);
        cboKategorie_->selectId(company.categoryId);
    }

    bool save() override {
        Company company = readEntry();
        // readEntry() does not know the combo, so without this line a save would lose the chosen
        // category.
        company.categoryId = cboKategorie_->currentId();
        return store(company, CheckCompany, SaveCompany);
    }

    LookupCombo* cboKategorie_;
};

} // namespace

int EditContact(QWidget* parent, db::Connection& db, int id) {
    return TfmKontaktyEdit(parent, db, id).run();
}

int EditCompany(QWidget* parent, db::Connection& db, int id) {
    return TfmFirmyEdit(parent, db, id).run();
}

} // namespace karvon
