/*
 * Runs two modal windows, one that counts free meals by kind and one that edits a list of
 * incidental expenses, and returns each outcome by value. The windows work on their own widgets,
 * so the caller's data stays as it was until the caller takes the returned optional. Meals travel
 * as one packed number, unpacked on the way in and packed again on the way out. Expenses live in
 * the grid's rows, which adding, removing and the final result all go through.
 */
#include "trips/ui/allowance_dialogs.h"

#include "foundation/lang/texts.h"
#include "trips/allowance_form.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/fields/text_fields.h"
#include "ui/grid/record_grid.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QSpinBox>
#include <QToolButton>

namespace karvon {
namespace {

constexpr int DescriptionLength = 200;
constexpr IconName RemoveIcon{"list-remove"};

class FreeMealsDialog : public Dialog {
public:
    // The limit holds for each kind on its own: with `most` at 3 the dialog can return three of
    // each, nine meals in all.
    FreeMealsDialog(QWidget* parent, const ProvidedMeals& meals, int most)
        : Dialog(parent, lng::Dialogs("dlgRBEFreeMeals")) {
        auto* form = new QFormLayout;
        content()->addLayout(form);
        const auto addCount = [&](const QString& name, const QString& caption, int count) {
            auto* spin = Make<DigitsSpinBox>(name);
            // The range comes first because a spin box clamps a value to its range: a count of 5
            // with `most` at 3 shows as 3.
            spin->setRange(0, most);
            spin->setValue(count);
            spin->setAlignment(Qt::AlignRight);
            AddField(form, caption, spin);
            return spin;
        };
        breakfasts_ = addCount("seSnidane", lng::Dialogs("dlgRBEMealBreakfast", "Raňajky (25 %):"), meals.breakfasts);
        lunches_ = addCount("seObedy", lng::Dialogs("dlgRBEMealLunch", "Obed (40 %):"), meals.lunches);
        dinners_ = addCount("seVecere", lng::Dialogs("dlgRBEMealDinner", "Večera (35 %):"), meals.dinners);
        addOkCancel();
        setMinimumWidth(300);
    }

    int packed() const { return PackProvidedMeals(breakfasts_->value(), lunches_->value(), dinners_->value()); }

private:
    QSpinBox* breakfasts_;
    QSpinBox* lunches_;
    QSpinBox* dinners_;
};

class IncidentalsDialog : public Dialog {
public:
    IncidentalsDialog(QWidget* parent, const Incidentals& items)
        : Dialog(parent, lng::Dialogs("dlgRBETripIncidentals")) {
        using Item = TVedlejsiVydajPolozka;
        list_->setColumns({Column<Item>(lng::Other("ColDescription"), 275, &Item::description).stretching(),
                           {lng::Other("ColAmount"), 105, &Item::amount}});
        // removeSelected uses the row number as an index into the items, so the rows must stay in
        // the items' order.
        list_->setSortable(false);
        list_->setRows(items);

        QToolButton* add = MakeToolButton("btPridat", icons::Add, lng::Buttons("Add"));
        QToolButton* remove = MakeToolButton("btOdebrat", RemoveIcon, lng::Buttons("Delete"));
        auto* form = new QFormLayout;
        content()->addWidget(list_, 1);
        content()->addLayout(form);
        AddField(form, lng::Dialogs("dlgRBEDescription"), description_);
        AddField(form, lng::Dialogs("dlgRBEAmount"), amount_, {add, remove});
        addOkCancel();
        resize(480, 340);
        description_->setFocus();

        connect(add, &QToolButton::clicked, this, &IncidentalsDialog::addTyped);
        connect(remove, &QToolButton::clicked, this, &IncidentalsDialog::removeSelected);
        connect(list_, &GridView::deletePressed, this, &IncidentalsDialog::removeSelected);
        // Removing wants an expense chosen in the list.
        connect(list_, &GridView::currentRecordChanged, remove,
                [this, remove] { remove->setEnabled(list_->current()); });
        remove->setEnabled(false);
    }

    const Incidentals& items() const { return list_->rows(); }

private:
    /// An expense that was typed but not yet added is not lost.
    bool save() override {
        // addTyped may add nothing; the result is still true, so empty fields do not hold back a
        // finished list.
        addTyped();
        return true;
    }

    void addTyped() {
        // Rounding comes before the test below, so an amount that rounds to 0 is refused too.
        const TVedlejsiVydajPolozka typed{description_->value(), Round2(amount_->value())};
        if (typed.description.isEmpty())
            return description_->setFocus();
        if (typed.amount <= 0)
            return amount_->setFocus();
        Incidentals longer = items();
        longer.push_back(typed);
        list_->setRows(std::move(longer));
        description_->clear();
        amount_->clear();
        description_->setFocus();
    }

    void removeSelected() {
        // The delete key gets here without passing through the button, so disabling the button is
        // not enough, and a negative row would erase before the first item.
        if (list_->currentRow() < 0)
            return;
        Incidentals shorter = items();
        shorter.erase(shorter.begin() + list_->currentRow());
        list_->setRows(std::move(shorter));
    }

    RecordGrid<TVedlejsiVydajPolozka>* list_ = Make<RecordGrid<TVedlejsiVydajPolozka>>("lvVydaje");
    TextField* description_ = new TextField("ledPopis", DescriptionLength);
    AmountField* amount_ = new AmountField("ledCastka");
};

} // namespace

std::optional<int> EditFreeMeals(QWidget* parent, int packed, int mostOfOneKind) {
    FreeMealsDialog dialog(parent, MealsByKind(packed), mostOfOneKind);
    return RunModal(dialog) ? std::optional(dialog.packed()) : std::nullopt;
}

std::optional<Incidentals> EditIncidentals(QWidget* parent, const Incidentals& items) {
    IncidentalsDialog dialog(parent, items);
    // items() refers to rows inside the dialog, which ends with this function, so the optional
    // takes a copy.
    return RunModal(dialog) ? std::optional(dialog.items()) : std::nullopt;
}

} // namespace karvon
