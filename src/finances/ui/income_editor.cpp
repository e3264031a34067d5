/*
 * Shows one income in a form and writes it back when the dialog is accepted. The constructor fills
 * the fields from a copy of the income; save() builds a new one from the fields, has it checked
 * and then stores it.
 */
#include "finances/ui/income_editor.h"

#include "finances/ui/money_input.h"
#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/refusal.h"

#include <QFormLayout>
#include <QLabel>

namespace karvon {

TfmPrijmyEdit::TfmPrijmyEdit(QWidget* parent, db::Connection& db, const Income& income)
    : Dialog(parent, income.id > 0 ? lng::Dialogs("dlgIncEditIncome") : lng::Dialogs("dlgIncNewIncome")), db_(db),
      income_(income), amount_(new AmountField("ledCena")), date_(new DateField("dtpDatum")),
      category_(new LookupCombo("cboTyp")), description_(new MemoField("moPopis", MaxFinanceDescription)) {
    auto* form = new QFormLayout;
    content()->addLayout(form);
    AddField(form, lng::Dialogs("dlgIEAmount"), amount_, {MakeLabel(CurrencySymbol())});
    AddField(form, lng::Dialogs("dlgIEDate"), date_);
    AddField(form, lng::Dialogs("dlgIEIncCtg"), category_);
    AddField(form, lng::Dialogs("dlgIEDescription"), description_);
    addOkCancel();
    // Searches the window's children, so it must come after the amount field has been put in the
    // form.
    ReadAmountsAsMoney(*this);

    amount_->setValue(income.amount);
    date_->setValue(income.date.isValid() ? income.date : Today());
    // The items must be there before the income's category can be selected among them.
    category_->setItems(db::Read(db, LoadCategories, FinanceKind::Incomes));
    category_->selectId(income.categoryId);
    description_->setValue(income.description);
    amount_->setFocus();
    amount_->selectAll();
}

bool TfmPrijmyEdit::save() {
    const Income income{
        income_.id, income_.vehicleId, date_->value(), description_->value(), category_->currentId(), amount_->value()};
    // A refused income keeps the dialog open with the fields as entered, and nothing is written.
    if (Refused(this, CheckIncome(income)))
        return false;
    // The id changes only once the write has returned, so recordId() never gives the id of an
    // income whose write threw.
    income_.id = db::Write(db_, SaveIncome, income);
    return true;
}

} // namespace karvon
