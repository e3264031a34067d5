/*
 * Shows and edits the allowance of a trip in a group box. The form holds the values and the
 * controls only mirror them: an edit goes to the form first, and showForm then writes the values
 * back, because one change can alter others, such as the total. Each refresh ends by enabling the
 * controls that the form's state permits. The handlers listen to signals that only the user's own
 * actions send, so writing values back does not set them off again.
 */
#include "trips/ui/allowance_box.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "report/captions.h"
#include "trips/ui/allowance_dialogs.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace karvon {
namespace {

constexpr int TravelOrderLength = 30;

/// A longer count would run into the mark of meals by kind.
constexpr int MealCountDigits = 3;

QComboBox* MakeChoice(const QString& name, const QStringList& items) {
    auto* combo = Make<QComboBox>(name);
    combo->addItems(items);
    return combo;
}

} // namespace

// The items of both choices must stand in the order of their enumerators, since the index is cast
// to CompensationType or FuelPriceSource and back. makeAmount appends to amounts_ while the
// members are being initialised, so amounts_ must be declared before the amount fields.
AllowanceBox::AllowanceBox(AllowanceForm form)
    : QGroupBox(lng::Dialogs("dlgRBEPerDiems")), form_(std::move(form)),
      type_(MakeChoice("cboTypNahrady", {lng::Other("PerDiemNone"), lng::Other("PerDiemPrivateVehicle"),
                                         lng::Other("PerDiemCompanyVehicle")})),
      fuelPriceSource_(MakeChoice("cboZdrojPHM", {lng::Other("FuelSrcDecree"), lng::Other("FuelSrcReceipt"),
                                                  lng::Other("FuelSrcCompanyCard")})),
      travelOrder_(new TextField("ledCisloCP", TravelOrderLength)),
      freeMeals_(new DigitsField("ledBezplatnaJidla", MealCountDigits)),
      freeMealsButton_(MakeToolButton(
          "btnBezplatnaJidla", icons::Edit,
          lng::Hints("FreeMealsSKHint", "Zadat bezplatná jídla podle druhu (snídaně 25 %, oběd 40 %, večeře 35 %)"))),
      perKmRate_(makeAmount("ledSazbaAmortizace", &TripAllowance::perKmRate, AllowanceForm::RateDecimals)),
      consumption_(makeAmount("ledSpotrebaPHM", &TripAllowance::consumption, AllowanceForm::AmountDecimals)),
      fuelPrice_(makeAmount("ledCenaPHM", &TripAllowance::fuelPrice, AllowanceForm::RateDecimals)),
      perDiem_(makeAmount("ledStravne", &TripAllowance::perDiem, AllowanceForm::AmountDecimals)),
      incidentals_(makeAmount("ledVedlejsiVydaje", &TripAllowance::incidentals, AllowanceForm::AmountDecimals)),
      incidentalsButton_(MakeToolButton("btnVedlejsiVydaje", icons::List, lng::Dialogs("dlgRBETripIncidentals"))),
      recalculate_(MakeButton("btnPrepocitatNahrady", lng::Buttons("Recalc"), icons::Calculator)),
      total_(MakeLabel({}, "lblCelkovaNahrada")) {
    setObjectName("gbNahrady");
    layOut();
    connectControls();
    showForm();
}

// Ties a field to one member of TripAllowance. The entry in amounts_ lets showForm refresh the
// field, and the connection carries typed text the other way, both with the same number of
// decimals.
AmountField* AllowanceBox::makeAmount(const QString& name, double TripAllowance::*value, int decimals) {
    auto* field = new AmountField(name);
    amounts_.push_back({field, value, decimals});
    connect(field, &QLineEdit::textEdited, this, [=, this] {
        form_.setAmount(value, field->value(), decimals);
        // Naming the field leaves its text alone; otherwise a 5 just typed could turn into 5.00
        // under the cursor.
        showForm(field);
    });
    return field;
}

void AllowanceBox::layOut() {
    auto* column = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    column->addLayout(fields);
    AddField(fields, lng::Dialogs("dlgRBEPerDiemType"), type_);
    AddField(fields, lng::Dialogs("dlgRBETravelAuthNo"), travelOrder_);
    AddField(fields, lng::Dialogs("dlgRBEMiAllowance").text() + '/' + DistanceUnit(), perKmRate_);
    AddField(fields, lng::Dialogs("dlgRBEFuelPriceSrc"), fuelPriceSource_);
    // The unit is fixed here, whereas the rate above is labelled with the user's own unit of
    // distance.
    AddField(fields, report::WithUnit(lng::Dialogs("dlgRBEConsumption"), "l/100 km"), consumption_);
    AddField(fields, lng::Dialogs("dlgRBEFuelPrice"), fuelPrice_);
    AddField(fields, lng::Dialogs("dlgRBEFreeMeals"), freeMeals_, {freeMealsButton_});
    AddField(fields, lng::Dialogs("dlgRBEPerDiemRate"), perDiem_);
    AddField(fields, lng::Dialogs("dlgRBEIncidentals"), incidentals_, {incidentalsButton_});
    column->addLayout(Beside({recalculate_, nullptr, total_}));
    column->addStretch();
    SetBold(total_);

    // For SK the meals are entered by kind in a dialog, so the field only displays them; elsewhere
    // the count is typed and the button is hidden.
    const bool mealsByKind = CurrentJurisdiction() == Jurisdiction::SK;
    freeMeals_->setReadOnly(mealsByKind);
    freeMealsButton_->setVisible(mealsByKind);
}

void AllowanceBox::connectControls() {
    connect(type_, &QComboBox::activated, this, &AllowanceBox::cboTypNahradyChange);
    connect(fuelPriceSource_, &QComboBox::activated, this, [this](int index) {
        // The signal also comes when the user picks the item already chosen, which must not count
        // as a change.
        if (const auto source = static_cast<FuelPriceSource>(index); source != form_.values().fuelPriceSource)
            apply(&AllowanceForm::setFuelPriceSource, source);
    });
    connect(travelOrder_, &QLineEdit::textEdited, this, [this](const QString& text) { form_.setTravelOrder(text); });
    connect(freeMeals_, &QLineEdit::textEdited, this, &AllowanceBox::freeMealsTyped);
    connect(freeMealsButton_, &QToolButton::clicked, this, &AllowanceBox::freeMealsButtonClick);
    connect(incidentalsButton_, &QToolButton::clicked, this, &AllowanceBox::btnVedlejsiVydajeClick);
    connect(recalculate_, &QPushButton::clicked, this, [this] { apply(&AllowanceForm::recomputePerDiem); });
}

void AllowanceBox::cboTypNahradyChange(int index) {
    const auto type = static_cast<CompensationType>(index);
    if (type == form_.values().type)
        return;
    // The form may refuse the type. The controls are refreshed before the message opens, so that
    // they show the type the form really holds while the user reads it.
    const std::optional<Problem> refusal = form_.setType(type);
    showForm();
    if (refusal)
        ShowProblem(this, *refusal);
}

void AllowanceBox::freeMealsTyped() {
    // The field being typed in is left as it is, while the figures that depend on the meals are
    // refreshed.
    form_.setFreeMeals(freeMeals_->value());
    showForm(freeMeals_);
}

void AllowanceBox::freeMealsButtonClick() {
    // When the dialog returns nothing, the form keeps its meals.
    if (const auto meals = EditFreeMeals(this, form_.values().freeMeals, form_.mostMealsOfOneKind()))
        apply(&AllowanceForm::setFreeMeals, *meals);
}

void AllowanceBox::btnVedlejsiVydajeClick() {
    // The dialog starts from the present items and gives back a whole list, which replaces them.
    if (const auto items = EditIncidentals(this, form_.values().items))
        apply(&AllowanceForm::setIncidentals, *items);
}

// Copies the form into the controls. `typedIn` is the field the user is typing in, which is passed
// over; with null, all of them are rewritten.
void AllowanceBox::showForm(const QWidget* typedIn) {
    const TripAllowance& values = form_.values();
    // Setting the index from code does not send `activated`, so the handlers of the two choices
    // stay quiet.
    type_->setCurrentIndex(static_cast<int>(values.type));
    fuelPriceSource_->setCurrentIndex(static_cast<int>(values.fuelPriceSource));
    travelOrder_->setValue(values.travelOrder);
    if (typedIn != freeMeals_)
        freeMeals_->TextField::setValue(FormatProvidedMeals(values.freeMeals));
    for (const Amount& amount : amounts_) {
        if (amount.field != typedIn)
            amount.field->setValue(values.*amount.value, amount.decimals);
    }
    total_->setText(lng::Dialogs("dlgRBETotal").text() + ' ' + WithCurrency(FormatFixed(values.total, 2)));
    updateAllowanceControls();
}

void AllowanceBox::updateAllowanceControls() {
    const auto enable = [](std::initializer_list<QWidget*> controls, bool enabled) {
        for (QWidget* control : controls)
            control->setEnabled(enabled);
    };
    // The type depends on the trip being a business one, not on an active allowance; otherwise an
    // allowance could never be switched on.
    enable({type_}, form_.isBusiness());
    enable({travelOrder_, freeMeals_, freeMealsButton_, perDiem_, incidentalsButton_, recalculate_}, form_.isActive());
    enable({fuelPriceSource_, perKmRate_}, form_.paysVehicle());
    enable({consumption_, fuelPrice_}, form_.paysFuel());
    // Once incidentals are itemised, their amount cannot be typed over; the button beside it stays
    // enabled for changing the items.
    enable({incidentals_}, form_.isActive() && form_.values().items.empty());
}

} // namespace karvon
