/*
 * Builds the form for one expense, fills it from the given record and, on OK, checks and stores
 * what was entered. The constructor creates every field before `fillForm` writes to them, and the
 * gross amount and the VAT fields then keep each other current through signals. `save` turns the
 * form into an entry, passes it through two checks with the series question between them, and only
 * then writes. Whether the expense has an id decides between insert and update throughout.
 */
#include "finances/ui/expense_editor.h"

#include "finances/ui/money_input.h"
#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/document_slots.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/fields/vat_fields.h"
#include "ui/refusal.h"

#include <QFormLayout>
#include <QLabel>

namespace karvon {

TfmVydajeEdit::TfmVydajeEdit(QWidget* parent, db::Connection& db, const Expense& expense)
    : Dialog(parent, expense.id > 0 ? lng::Dialogs("dlgExpEditExpenditure") : lng::Dialogs("dlgExpNewExpenditure")),
      db_(db), expense_(expense) {
    auto* form = new QFormLayout;
    content()->addLayout(form);
    buildAmounts(form);
    buildDetails(form);
    buildRecurrence(form);
    documents_ = new DocumentSlots(db, ExpenseDocuments);
    content()->addWidget(documents_);
    addOkCancel();
    ReadAmountsAsMoney(*this);
    fillForm();
}

void TfmVydajeEdit::buildAmounts(QFormLayout* form) {
    gross_ = new AmountField("ledCena");
    AddField(form, VatPayer() ? lng::Dialogs("dlgEEAmountVat") : lng::Dialogs("dlgEEAmount"), gross_,
             {MakeLabel(CurrencySymbol())});
    // The callback lets the VAT fields read the gross amount when they need it instead of holding
    // a copy. `textEdited` fires only for typing, not for text set by the program, so a gross
    // derived from the net does not come back as a typed one.
    vat_ = new VatFields(this, {.withHistoric = true}, [this] { return gross_->value(); });
    vat_->addTo(form, CurrencySymbol());
    connect(gross_, &QLineEdit::textEdited, vat_, &VatFields::grossTyped);
    // A derived gross of 0 or less empties the field: 121 shows as 121, 0 as nothing.
    connect(vat_, &VatFields::grossDerived, this,
            [this](double gross) { gross_->setValue(gross > 0 ? std::optional(gross) : std::nullopt); });
}

void TfmVydajeEdit::buildDetails(QFormLayout* form) {
    date_ = new DateField("dtpDatum");
    category_ = new LookupCombo("cboTyp");
    category_->setItems(db::Read(db_, LoadCategories, FinanceKind::Expenses));
    description_ = new MemoField("moPopis", MaxFinanceDescription);
    lifetime_ = new DigitsField("ledZivotnost");
    lifetimeUnit_ = Make<QComboBox>("cboZivotnost");
    // The position is cast to and from `LifetimeUnit`, so the order here must match that enum.
    lifetimeUnit_->addItems({"km", lng::Other("months"), "mi"});

    AddField(form, lng::Dialogs("dlgEEDate"), date_);
    AddField(form, lng::Dialogs("dlgEEExpCtg"), category_);
    AddField(form, lng::Dialogs("dlgEEDescription"), description_);
    AddField(form, lng::Dialogs("dlgEELifetime"), lifetime_, {lifetimeUnit_});
    // `activated` fires only when the user picks an item, which is why `fillForm` calls the same
    // method itself.
    connect(category_, &QComboBox::activated, this, &TfmVydajeEdit::applyCategoryVatRate);
}

void TfmVydajeEdit::buildRecurrence(QFormLayout* form) {
    recurs_ = Make<QCheckBox>("cbOpakovanyVydaj", lng::Dialogs("dlgEERecurrentExpenditure").text());
    // Only a new expense can start a series; for a stored one the box stays off and `readForm`
    // adds no repetition.
    recurs_->setEnabled(isNew());
    recurrence_ = Make<QComboBox>("cboTypOpakovani");
    // In the order of `Recurrence`, since the index is cast to it when the form is read.
    recurrence_->addItems({lng::Other("Daily"), lng::Other("Weekly"), lng::Other("Every14Days"), lng::Other("Monthly"),
                           lng::Other("Yearly")});
    recurrence_->setCurrentIndex(static_cast<int>(Recurrence::Monthly));
    until_ = new DateField("dtpOpakovatDo");
    until_->setValue(Today().addMonths(1));

    auto* rule = new QWidget;
    rule->setLayout(Beside({recurrence_, MakeCaption(lng::Dialogs("dlgEERecurrentUntil"), until_), until_, nullptr}));
    rule->setEnabled(false);
    form->addRow(recurs_, rule);
    connect(recurs_, &QCheckBox::toggled, rule, &QWidget::setEnabled);
}

void TfmVydajeEdit::fillForm() {
    gross_->setValue(expense_.gross);
    date_->setValue(expense_.date.isValid() ? expense_.date : Today());
    category_->selectId(expense_.categoryId);
    description_->setValue(expense_.description);
    lifetime_->setValue(expense_.lifetime);
    // A stored unit outside the list is drawn to its nearest end: 7 selects index 2, -1 selects
    // index 0.
    lifetimeUnit_->setCurrentIndex(std::clamp(static_cast<int>(expense_.lifetimeUnit), 0, lifetimeUnit_->count() - 1));
    documents_->setValue(expense_.id, expense_.documents);
    // Date and category must be set by now, as the proposal reads both. For a stored expense
    // without a rate the second branch changes nothing, so opening an old record does not give it
    // one.
    if (expense_.vatRate)
        vat_->startStored(expense_.net, *expense_.vatRate);
    else
        applyCategoryVatRate();
    gross_->setFocus();
    gross_->selectAll();
}

void TfmVydajeEdit::applyCategoryVatRate() {
    // A rate the user has already chosen outlives a later change of category.
    if (!isNew() || vat_->rateChosen())
        return;
    if (IsVatExemptCategory(category_->currentText()))
        vat_->proposeRate(0);
    else
        vat_->startNew(date_->value());
}

ExpenseEntry TfmVydajeEdit::readForm() const {
    // The entry starts as a copy of the given expense, so whatever the form has no field for, such
    // as the id and the series, is carried over unchanged.
    ExpenseEntry entry{expense_, vat_->isManual()};
    Expense& expense = entry.expense;
    expense.gross = gross_->value();
    expense.net = vat_->net();
    expense.vatRate = vat_->rate();
    expense.date = date_->value();
    expense.categoryId = category_->currentId();
    expense.description = description_->value();
    expense.lifetime = lifetime_->optionalValue();
    expense.lifetimeUnit = static_cast<LifetimeUnit>(lifetimeUnit_->currentIndex());
    expense.documents = documents_->value();
    if (recurs_->isChecked())
        entry.repetition = Repetition{static_cast<Recurrence>(recurrence_->currentIndex()), until_->value()};
    return entry;
}

bool TfmVydajeEdit::save() {
    ShowZeroWhenEmpty({gross_, lifetime_});
    const ExpenseEntry entry = readForm();
    if (Refused(this, db::Read(db_, CheckExpense, entry)))
        return false;
    // Asked only after the entry has passed its check, so that nobody answers for input that is
    // then refused. On cancel `!scope` ends the condition below before `*scope` is read.
    const auto scope = AskSeriesScope(this, expense_, lng::Dialogs("dlgEERecurrentEditAllQuestion"));
    if (!scope || Refused(this, db::Read(db_, CheckStoredDates, expense_, *scope)))
        return false;

    const WaitNotice notice(this, lng::Dialogs("SavingData"));
    // Keeping the new id is what makes `recordId` valid after the dialog closes.
    if (isNew())
        expense_.id = db::Write(db_, InsertExpense, entry);
    else
        db::Write(db_, UpdateExpense, entry, *scope);
    return true;
}

std::optional<SeriesScope> AskSeriesScope(QWidget* parent, const Expense& expense, const QString& question) {
    if (expense.seriesId == 0)
        return SeriesScope::ThisRecord;
    // The answer is the button's position, so the cases below depend on this order.
    const QStringList buttons{lng::Buttons("OnlyThisRecord"), lng::Other("All_Vsechny"), lng::Buttons("Cancel")};
    switch (Ask(parent, {Message::Kind::Question, question, lng::Dialogs("ChooseNextAction"), buttons})) {
    case 0:
        return SeriesScope::ThisRecord;
    case 1:
        return SeriesScope::WholeSeries;
    default:
        return std::nullopt; // Cancel, Esc or a closed box
    }
}

} // namespace karvon
