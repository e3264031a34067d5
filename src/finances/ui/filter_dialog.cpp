/*
 * Asks for the criteria of a finance list: dates, category, text and amount. One dialog serves
 * both kinds, with everything that differs gathered in a `Wording` before the fields are made. The
 * two category functions are also used by the finance pane, and both rely on id 0 standing for no
 * category.
 */
#include "finances/ui/filter_dialog.h"

#include "finances/ui/money_input.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/filter_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"

#include <QFormLayout>

namespace karvon {
namespace {

// Besides the texts, holds the name of the category box and the comparisons offered for the
// amount, which differ by kind as well.
struct Wording {
    TextKey title, between, conjunction, category, text, amount;
    const char* categoryList;
    QStringList comparisons;
};

Wording WordingOf(FinanceKind kind) {
    if (kind == FinanceKind::Expenses) {
        return {lng::Dialogs("dlgFECaption"),
                lng::Dialogs("dlgFEDateBetween"),
                lng::Dialogs("dlgFEDateAnd"),
                lng::Dialogs("dlgFEExpenditureCategory"),
                lng::Dialogs("dlgFENote"),
                lng::Dialogs("dlgFEAmount"),
                "cboTypVydaje",
                {"=", ">=", "<=", ">", "<"}};
    }
    return {lng::Dialogs("dlgFICaption"),
            lng::Dialogs("dlgFIDateBetween"),
            lng::Dialogs("dlgFIDateAnd"),
            lng::Dialogs("dlgFIIncomeCategory"),
            lng::Dialogs("dlgFINote"),
            lng::Dialogs("dlgFIAmount"),
            "cboTypPrijmy",
            AmountCondition::comparisons()};
}

} // namespace

TfmFiltrVydaje::TfmFiltrVydaje(QWidget* parent, const FinanceQuery& query, const LookupItems& categories)
    : Dialog(parent, {}) {
    // The title depends on the kind, so the base class starts with an empty one and it is set
    // here.
    const Wording wording = WordingOf(query.kind);
    setWindowTitle(wording.title);
    dates_ = new DateRangeField(wording.between, wording.conjunction);
    category_ = new LookupCombo(wording.categoryList);
    text_ = new TextField("ledText");
    amount_ = new AmountConditionField(wording.comparisons);

    auto* form = new QFormLayout;
    content()->addLayout(form);
    dates_->addTo(form);
    AddField(form, wording.category, category_);
    AddField(form, wording.text, text_);
    AddField(form, wording.amount, amount_);
    addOkCancel();
    ReadAmountsAsMoney(*this);

    dates_->setValue(query.filter.dates, query.period);
    // The items must be there before one can be selected. A filter without a category has id 0 and
    // so lands on "All".
    OfferCategories(*category_, categories);
    category_->selectIdOrFirst(query.filter.category.id);
    text_->setValue(query.filter.text);
    amount_->setValue(query.filter.amount);
}

TVydajeFiltrParams TfmFiltrVydaje::filter() const {
    return {dates_->value(), ChosenCategory(*category_), text_->value(), amount_->value()};
}

void OfferCategories(LookupCombo& combo, const LookupItems& categories) {
    // Remembered first because `setItems` replaces the list. If category 4 was chosen and has
    // since been deleted, the box falls back to its first item, "All", which is why that is put in
    // front before selecting.
    const int chosen = combo.currentId();
    combo.setItems(categories);
    combo.prependItem({0, lng::Other("All_Vse")});
    combo.selectIdOrFirst(chosen);
}

LookupItem ChosenCategory(const LookupCombo& combo) {
    // For "All" an empty item is returned, so its caption never ends up as a category name in the
    // filter.
    return combo.currentId() > 0 ? LookupItem{combo.currentId(), combo.currentText()} : LookupItem();
}

} // namespace karvon
