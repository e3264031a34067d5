/*
 * Keeps a list of earned and spent loyalty points and shows the balance of the programme in the
 * current row. An amount is stored as one signed number but edited as a sign and a quantity, which
 * loadEntry() splits and saveEntry() joins. A separate command gives a name to the entries that
 * have none. The list and the suggested names are reloaded together, so both follow each change
 * that reloads the list.
 */
#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "registers/loyalty_points.h"
#include "registers/ui/register_windows.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/grid/record_grid.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/list_editor_dialog.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>
#include <limits>

namespace karvon {
namespace {

constexpr IconName RenameIcon{"edit-rename"};

Columns<LoyaltyEntry> LoyaltyColumns() {
    return {{lng::Other("ColDate"), 120, &LoyaltyEntry::date},
            Column<LoyaltyEntry>(lng::Other("ColName"), 120, &LoyaltyEntry::programme).stretching(),
            {lng::Other("ColQuantity"), 100, &LoyaltyEntry::points}};
}

// Asks for one name and writes nothing itself; the caller reads name() after the window is
// accepted.
class ProgrammeNameDialog : public Dialog {
public:
    explicit ProgrammeNameDialog(QWidget* parent) : Dialog(parent, lng::Dialogs("dlgFPRenameAllBlankCaption")) {
        content()->addWidget(MakeLabel(lng::Dialogs("dlgFPRenameAllBlank")));
        content()->addWidget(ledNazev_);
        addOkCancel();
    }

    QString name() const { return ledNazev_->value(); }

private:
    TextField* ledNazev_ = new TextField("ledNazev", MaxProgrammeName);
};

class TfmBody : public ListEditorDialog {
public:
    TfmBody(QWidget* parent, db::Connection& db);

private:
    // The values are the indexes of the items in cboZnamenko_, 0 for "+" and 1 for "-", so they
    // must change together with the order in which the items are added.
    enum Sign { Earned, Spent };

    void showBalance();
    void btPojmenujPrazdneClick();

    int selectedId() const override { return lvBody_->current() ? lvBody_->current()->id : 0; }
    void loadList() override;
    void clearEditor() override;
    void loadEntry(int id) override;
    bool saveEntry(int id) override;
    bool deleteEntry(int id) override { return confirmAndDelete(db_, DeleteLoyaltyEntry, id); }

    db::Connection& db_;
    RecordGrid<LoyaltyEntry>* lvBody_ = Make<RecordGrid<LoyaltyEntry>>("lvBody", LoyaltyColumns());
    DateField* dtpDatum_ = new DateField("dtpDatum");
    SuggestionCombo* cboNazev_ = new SuggestionCombo("cboNazev", MaxProgrammeName);
    QComboBox* cboZnamenko_ = Make<QComboBox>("cboZnamenko");
    // Ten digits are enough for the largest int, 2147483647, but also for numbers above it, which
    // saveEntry() has to turn down.
    DigitsField* ledBody_ = new DigitsField("ledBody", 10);
    QLabel* lblZustatek_ = MakeLabel({}, "lblZustatek");
};

TfmBody::TfmBody(QWidget* parent, db::Connection& db)
    : ListEditorDialog(parent, lng::Dialogs("dlgFPCaption")), db_(db) {
    SetBold(lblZustatek_);
    content()->addLayout(
        Beside({MakeLabel(WithColon(lng::Dialogs("dlgFPTotal")), "lblCelkem"), lblZustatek_, nullptr}));

    QToolButton* rename = MakeToolButton("btPojmenujPrazdne", RenameIcon, lng::Dialogs("dlgFPRenameAllBlankCaption"));
    cboZnamenko_->addItems({"+", "-"});
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgFPDate"), dtpDatum_);
    AddField(form, lng::Dialogs("dlgFPName"), cboNazev_, {rename});
    form->addRow(MakeCaption(lng::Dialogs("dlgFPQuantity"), ledBody_), Beside({cboZnamenko_, ledBody_}));

    connect(rename, &QToolButton::clicked, this, &TfmBody::btPojmenujPrazdneClick);
    // Connected ahead of setUp(), so that a change of the current row made there is not missed.
    connect(lvBody_, &GridView::currentRecordChanged, this, &TfmBody::showBalance);
    setUp(lvBody_, form, {.load = lng::Dialogs("CantSaveRecord"), .save = lng::Dialogs("CantSaveRecord")});
    resize(560, 480);
}

// The balance is that of the whole programme and not of the single entry, so rows of the same
// programme show the same number.
void TfmBody::showBalance() {
    // Cleared first, so the balance of the previous row does not linger when no row is current or
    // the reading fails.
    lblZustatek_->clear();
    if (const LoyaltyEntry* entry = lvBody_->current()) {
        RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
            lblZustatek_->setText(FormatNumber(static_cast<double>(db::Read(db_, LoyaltyBalance, entry->programme))));
        });
    }
}

void TfmBody::btPojmenujPrazdneClick() {
    ProgrammeNameDialog prompt(this);
    // Cancelling and leaving the name empty both end here with nothing changed.
    if (!RunModal(prompt) || prompt.name().isEmpty())
        return;
    // The list is read again only after a successful write, as the new name alters both the rows
    // and the suggestions.
    if (RunGuarded(this, lng::Dialogs("CantUpdateRecord"), [&] { db::Write(db_, NameUnnamedEntries, prompt.name()); }))
        reloadList();
}

void TfmBody::loadList() {
    lvBody_->setRows(db::Read(db_, LoadLoyaltyEntries));
    cboNazev_->setSuggestions(db::Read(db_, LoadProgrammeNames));
}

// A new entry starts with today's date, no programme, the plus sign and no quantity.
void TfmBody::clearEditor() {
    dtpDatum_->setValue(Today());
    cboNazev_->setValue({});
    cboZnamenko_->setCurrentIndex(Earned);
    ledBody_->clear();
}

void TfmBody::loadEntry(int id) {
    const LoyaltyEntry entry = db::Read(db_, LoadLoyaltyEntry, id);
    dtpDatum_->setValue(entry.date);
    cboNazev_->setValue(entry.programme);
    // An entry of -250 points is shown as "-" and 250. Zero counts as earned.
    cboZnamenko_->setCurrentIndex(entry.points < 0 ? Spent : Earned);
    // Widened before std::abs(), because the smallest int has no positive counterpart in int.
    ledBody_->setText(QString::number(std::abs(qint64(entry.points))));
    ledBody_->setFocus();
}

// Tells two failures apart: a missing quantity just moves the cursor to the field, while one that
// does not fit an int is reported together with the largest allowed.
bool TfmBody::saveEntry(int id) {
    const QString typed = ledBody_->text().trimmed();
    const std::optional<int> quantity = ledBody_->optionalValue();
    if (typed.isEmpty()) {
        ledBody_->setFocus();
        return false;
    }
    // Something was typed but gave no int, for example 3000000000, which exceeds 2147483647.
    if (!quantity) {
        const QString largest = FormatNumber(std::numeric_limits<int>::max());
        ShowProblem(this, {lng::Dialogs("dlgFPQuantityTooLarge").format(typed, largest), ledBody_->objectName()});
        return false;
    }
    // Puts the sign back: "-" with 250 gives -250. Even the largest int can be negated without
    // overflow.
    const int points = cboZnamenko_->currentIndex() == Spent ? -*quantity : *quantity;
    db::Write(db_, SaveLoyaltyEntry, LoyaltyEntry{id, dtpDatum_->value(), cboNazev_->value(), points});
    return true;
}

} // namespace

void ManageLoyaltyPoints(QWidget* parent, db::Connection& db) {
    TfmBody window(parent, db);
    RunModal(window);
}

} // namespace karvon
