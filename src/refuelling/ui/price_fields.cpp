/*
 * Keeps total, volume and unit price consistent while the user edits them, and exchanges the
 * home-currency total with the VAT split. A finished edit in one of the three fields goes through
 * derive, which fills in another. VatFields pulls the home total through a callback and pushes a
 * derived one back through takeHomeTotal. Calculations read the widgets through entered, so the
 * widgets hold the state, apart from the date and the new-record flag that fill sets.
 */
#include "refuelling/ui/price_fields.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/fields/vat_fields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace karvon {
namespace {

constexpr int ExchangeRateDecimals = 6;

} // namespace

PriceFields::PriceFields(bool withVat)
    : total_(new AmountField("ledCena", 8)), volume_(new AmountField("ledLitru", 6)),
      unitPrice_(new AmountField("ledCenaZaLitr", 6)),
      foreign_(Make<QCheckBox>("cbCiziMena", lng::Dialogs("dlgRefRefueledForeignCurrency").text())),
      currency_(new SuggestionCombo("cboCiziMena", 3)), exchangeRate_(new AmountField("ledKurz", 10)),
      accountingAmount_(MakeLabel({}, "lbPrepocteno")),
      vat_(
          new VatFields(this, {.standardOnly = true, .withHistoric = true}, [this] { return entered().homeTotal(); })) {
    currency_->setSuggestions(ForeignCurrencies());
    currency_->setFilter([](const QString& text) { return text.toUpper(); });

    total_->setMinimumWidth(fontMetrics().horizontalAdvance(u'0') * 14);

    auto* form = new QFormLayout(this);
    AddField(form, VatPayer() ? lng::Dialogs("dlgRefTotalPriceVat") : lng::Dialogs("dlgRefTotalPrice"), total_);
    AddField(form, lng::Dialogs("dlgRefFuelVolume") + " (" + VolumeUnit() + ')', volume_);
    AddField(form, lng::Dialogs("dlgRefPrice") + "/" + VolumeUnit(), unitPrice_);
    // vat_ exists even when its rows are left out, so fill and readInto need no special case.
    if (withVat)
        vat_->addTo(form);
    form->addRow(foreign_, currency_);
    AddField(form, lng::Dialogs("dlgRefCurrencyExchangeRate"), exchangeRate_, {MakeLabel(CurrencySymbol())});
    form->addRow(accountingAmount_);

    for (const PriceField field : {PriceField::Total, PriceField::Volume, PriceField::UnitPrice})
        watch(field);
    // textEdited comes only from the user's typing, so a total set by code does not return as a
    // typed one. textChanged, used below, also follows changes made by code.
    connect(total_, &QLineEdit::textEdited, vat_, &VatFields::grossTyped);
    connect(exchangeRate_, &QLineEdit::textEdited, vat_, &VatFields::grossChanged);
    connect(total_, &QLineEdit::textChanged, this, &PriceFields::showAccountingAmount);
    connect(exchangeRate_, &QLineEdit::textChanged, this, &PriceFields::showAccountingAmount);
    // clicked is not raised by setChecked, so fill can tick the box without imposing a VAT rate
    // over the stored one.
    connect(foreign_, &QCheckBox::clicked, this, &PriceFields::cbCiziMenaClick);
    connect(vat_, &VatFields::grossDerived, this, &PriceFields::takeHomeTotal);
    showAccountingAmount();
}

void PriceFields::fill(const Refuelling& refuelling) {
    date_ = refuelling.date;
    isNew_ = refuelling.id == 0;
    total_->setValue(refuelling.prices.total);
    volume_->setValue(refuelling.prices.volume);
    // Only a home-currency price in metric units is shown with UnitPriceDecimals; a foreign or
    // converted one gets PriceDecimals().
    const bool asStored = MetricUnits() && !refuelling.foreign && refuelling.prices.unitPrice;
    if (asStored)
        unitPrice_->setTrimmedValue(refuelling.prices.unitPrice, UnitPriceDecimals);
    else
        unitPrice_->setValue(refuelling.prices.unitPrice, PriceDecimals());
    foreign_->setChecked(refuelling.foreign);
    currency_->setValue(refuelling.currency);
    if (refuelling.exchangeRate)
        exchangeRate_->setTrimmedValue(refuelling.exchangeRate, ExchangeRateDecimals);

    if (isNew_)
        vat_->startNew(date_);
    else
        vat_->startStored(refuelling.netPrice, refuelling.vatRate);
    // Ticking the box by code raises no clicked signal, so the enabled states are refreshed here.
    showAccountingAmount();
}

// Overwrites only the money fields; the id, the date and the rest of the record stay as the caller
// had them.
void PriceFields::readInto(Refuelling& refuelling) const {
    refuelling.prices = {total_->optionalValue(), volume_->optionalValue(), unitPrice_->optionalValue()};
    refuelling.foreign = foreign_->isChecked();
    refuelling.currency = currency_->value();
    refuelling.exchangeRate = exchangeRate_->optionalValue();
    refuelling.netPrice = vat_->net();
    refuelling.vatRate = vat_->rate();
    refuelling.netPriceFixed = vat_->isManual();
}

// The id and date keep their defaults here, so the result serves calculation and not saving.
Refuelling PriceFields::entered() const {
    Refuelling refuelling;
    readInto(refuelling);
    return refuelling;
}

void PriceFields::dateEdited(QDate date) {
    // Kept even when no rate is proposed, because unticking the foreign currency later looks up
    // the rate for this date.
    date_ = date;
    if (isNew_ && !vat_->rateChosen() && !foreign_->isChecked())
        vat_->proposeRate(StatutoryVatRate(CurrentJurisdiction(), date));
}

AmountField* PriceFields::fieldOf(PriceField field) const {
    return field == PriceField::Total ? total_ : field == PriceField::Volume ? volume_ : unitPrice_;
}

void PriceFields::watch(PriceField field) {
    AmountField* edit = fieldOf(field);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        // editingFinished can come without a change, for instance on Enter. Clearing the flag
        // keeps a second one from deriving again from the same input.
        if (edit->isModified()) {
            edit->setModified(false);
            derive(field);
        }
    });
}

void PriceFields::derive(PriceField changed) {
    const std::optional<DerivedPrice> derived = DerivePrice(entered().prices, changed);
    if (!derived)
        return;
    const bool isTotal = derived->field == PriceField::Total;
    fieldOf(derived->field)->setRoundedValue(derived->value, isTotal ? 2 : PriceDecimals());
    // A total set by code raises no textEdited, so the VAT split has to be told directly.
    if (isTotal)
        vat_->grossReplaced();
}

// Without prices for the given home total the fields stay as they are. An unchanged unit price is
// not rewritten, since rounding could cut its decimals.
void PriceFields::takeHomeTotal(double homeTotal, VatFields::Cause cause) {
    const Refuelling before = entered();
    if (const std::optional<Prices> prices = before.pricesForHomeTotal(homeTotal)) {
        total_->setRoundedValue(prices->total);
        // A rate chosen for a foreign receipt leaves its price per unit as entered.
        const bool keepsUnitPrice = before.foreign && cause == VatFields::Cause::RateChosen;
        if (!keepsUnitPrice && prices->unitPrice != before.prices.unitPrice)
            unitPrice_->setRoundedValue(prices->unitPrice, PriceDecimals());
    }
}

// Ticking imposes a zero rate. Unticking tries the statutory rate for date_ and falls back to the
// default rate when imposeRate reports failure.
void PriceFields::cbCiziMenaClick() {
    // VAT paid abroad is not deducted at home.
    if (foreign_->isChecked())
        vat_->imposeRate(0);
    else if (!vat_->imposeRate(StatutoryVatRate(CurrentJurisdiction(), date_)))
        vat_->imposeRate(DefaultVatRate());
    vat_->grossChanged();
    showAccountingAmount();
}

// Shows a dash unless the receipt is foreign and its home total is above zero. Disabling the
// currency and the rate does not clear them, and readInto reads them either way.
void PriceFields::showAccountingAmount() {
    const Refuelling refuelling = entered();
    const bool known = refuelling.foreign && refuelling.homeTotal() > 0;
    currency_->setEnabled(refuelling.foreign);
    exchangeRate_->setEnabled(refuelling.foreign);
    accountingAmount_->setEnabled(known);
    accountingAmount_->setText(lng::Dialogs("dlgRefAccAmount").text() + ' ' +
                               WithCurrency(known ? FormatFixed(refuelling.homeTotal(), 2) : "-"));
}

} // namespace karvon
