#pragma once

#include "trips/allowance_form.h"

#include <QGroupBox>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace karvon {

class AmountField;
class DigitsField;
class TextField;

/// The travel allowance in the trip editor: the controls over an `AllowanceForm`.
class AllowanceBox : public QGroupBox {
public:
    explicit AllowanceBox(AllowanceForm form);

    const AllowanceForm& form() const { return form_; }

    /// Calls a member of the form and shows what came of it.
    template <typename Change, typename... Arguments>
    void apply(Change change, const Arguments&... arguments) {
        std::invoke(change, form_, arguments...);
        showForm();
    }

private:
    struct Amount {
        AmountField* field;
        double TripAllowance::*value;
        int decimals;
    };

    AmountField* makeAmount(const QString& name, double TripAllowance::*value, int decimals);
    void layOut();
    void connectControls();

    void cboTypNahradyChange(int index);
    void freeMealsTyped();
    void freeMealsButtonClick();
    void btnVedlejsiVydajeClick();

    /// The field that the user is typing in keeps its text.
    void showForm(const QWidget* typedIn = nullptr);
    void updateAllowanceControls();

    AllowanceForm form_;
    std::vector<Amount> amounts_;

    QComboBox* type_;
    QComboBox* fuelPriceSource_;
    TextField* travelOrder_;
    DigitsField* freeMeals_;
    QToolButton* freeMealsButton_;
    AmountField* perKmRate_;
    AmountField* consumption_;
    AmountField* fuelPrice_;
    AmountField* perDiem_;
    AmountField* incidentals_;
    QToolButton* incidentalsButton_;
    QPushButton* recalculate_;
    QLabel* total_;
};

} // namespace karvon
