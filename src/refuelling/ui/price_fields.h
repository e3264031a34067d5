#pragma once

#include "refuelling/refuelling.h"

#include "ui/fields/vat_fields.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;

namespace karvon {

class AmountField;
class SuggestionCombo;

/// The money side of the refuelling editor: total, volume and unit price that complete each other, the foreign
/// currency and the VAT split.
class PriceFields : public QGroupBox {
public:
    /// Without `withVat` the split is left out even for a VAT payer.
    explicit PriceFields(bool withVat);

    void fill(const Refuelling& refuelling);
    void readInto(Refuelling& refuelling) const;

    /// A new refuelling's VAT rate follows its date until the user chooses one.
    void dateEdited(QDate date);

private:
    Refuelling entered() const;
    AmountField* fieldOf(PriceField field) const;
    void watch(PriceField field);
    void derive(PriceField changed);
    void takeHomeTotal(double homeTotal, VatFields::Cause cause);
    void cbCiziMenaClick();
    void showAccountingAmount();

    AmountField* total_;
    AmountField* volume_;
    AmountField* unitPrice_;
    QCheckBox* foreign_;
    SuggestionCombo* currency_;
    AmountField* exchangeRate_;
    QLabel* accountingAmount_;
    VatFields* vat_;
    QDate date_;
    bool isNew_ = false;
};

} // namespace karvon
