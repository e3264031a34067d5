#pragma once

#include "foundation/common/vat.h"

#include <QObject>

#include <functional>

class QComboBox;
class QFormLayout;

namespace karvon {

class AmountField;

/// The net amount (ledCenaBezDph) and VAT rate (cboSazbaDph) that go with an editor's own gross amount. Whichever of
/// the two amounts the user types, the other follows; once both were typed the split is manual and neither does.
/// For a user who is no VAT payer nothing is shown and nothing happens.
class VatFields : public QObject {
    Q_OBJECT

public:
    /// `gross` reads the editor's gross amount in the home currency.
    VatFields(QWidget* editor, VatRateChoice rates, std::function<double()> gross);

    /// A currency, when given, stands after the net amount.
    void addTo(QFormLayout* form, const QString& currency = {});

    /// Starts with the default rate, or the statutory one of the date when that is not listed.
    void startNew(QDate date);

    /// Starts with a stored split, after the gross amount was filled in. It is manual when its net amount is not the
    /// one that the rate gives.
    void startStored(std::optional<double> net, int rate);

    // Tell these of every change of the gross amount.
    void grossTyped();
    void grossChanged();
    /// The gross amount was worked out from other fields, so it no longer counts as typed.
    void grossReplaced();

    /// Selects a listed rate on the program's initiative; false when it is not listed.
    bool proposeRate(int rate);

    /// As `proposeRate`, and another rate ends a manual split.
    bool imposeRate(int rate);

    double net() const;
    int rate() const;
    bool isManual() const { return manual_; }
    bool rateChosen() const { return rateChosen_; }

    /// What made the gross amount follow the net amount.
    enum class Cause { NetTyped, RateChosen };

signals:
    /// The gross amount has to follow the net amount; 0 empties it.
    void grossDerived(double gross, VatFields::Cause cause);

private:
    void netTyped();
    void rateActivated();
    void forgetTyping();

    std::function<double()> gross_;
    AmountField* net_;
    QComboBox* rate_;
    bool grossTyped_ = false;
    bool netTyped_ = false;
    bool manual_ = false;
    bool rateChosen_ = false;
};

} // namespace karvon
