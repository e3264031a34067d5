/*
 * Keeps a net amount and a VAT rate in step with a gross amount that lives in the editor and is
 * read through `gross_`. A new gross amount reaches the net field by way of `grossChanged`; a net
 * amount typed here, or a rate chosen while only the net is known, leaves as the signal
 * `grossDerived`. Once `manual_` is set neither amount follows the other, until it is cleared.
 */
#include "ui/fields/vat_fields.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"

#include <QFormLayout>
#include <QLabel>

namespace karvon {
namespace {

constexpr double NearZero = 0.0001;

} // namespace

VatFields::VatFields(QWidget* editor, VatRateChoice rates, std::function<double()> gross)
    : QObject(editor), gross_(std::move(gross)), net_(new AmountField("ledCenaBezDph", 10, editor)),
      rate_(Make<QComboBox>("cboSazbaDph", editor)) {
    for (const int rate : FillVatRateList(CurrentJurisdiction(), rates))
        rate_->addItem(QString::number(rate), rate);
    net_->hide();
    rate_->hide();
    connect(net_, &QLineEdit::textEdited, this, &VatFields::netTyped);
    connect(rate_, &QComboBox::activated, this, &VatFields::rateActivated);
}

void VatFields::addTo(QFormLayout* form, const QString& currency) {
    if (!VatPayer())
        return;
    // Widgets join the tab order when they get their parent, so these two have to get it anew.
    net_->setParent(nullptr);
    rate_->setParent(nullptr);
    if (currency.isEmpty())
        AddField(form, lng::Dialogs("dlgRefPriceNoVat"), net_);
    else
        AddField(form, lng::Dialogs("dlgRefPriceNoVat"), net_, {MakeLabel(currency)});
    AddField(form, lng::Dialogs("dlgRefVatRate"), rate_, {MakeLabel("%")});
    net_->show();
    rate_->show();
}

void VatFields::startNew(QDate date) {
    if (!proposeRate(DefaultVatRate()))
        proposeRate(StatutoryVatRate(CurrentJurisdiction(), date));
    // `proposeRate` works out the net only when the selection changes, so this covers a rate that
    // was selected already.
    grossChanged();
}

void VatFields::startStored(std::optional<double> net, int rate) {
    if (rate_->findData(rate) < 0)
        rate_->addItem(QString::number(rate), rate);
    rate_->setCurrentIndex(rate_->findData(rate));
    // Decided before `grossChanged`, which would otherwise overwrite a stored net that differs
    // from the rate's own. A missing net is not manual and is worked out.
    manual_ = net && Round2(*net) != NetFromGross(gross_(), rate);
    net_->setValue(net);
    grossChanged();
}

void VatFields::grossTyped() {
    grossTyped_ = true;
    manual_ |= netTyped_;
    grossChanged();
}

void VatFields::grossChanged() {
    if (!manual_)
        net_->setValue(gross_() > NearZero ? std::optional(NetFromGross(gross_(), rate())) : std::nullopt);
}

// `netTyped_` stays, so a gross amount typed after this still makes the split manual if the net
// was typed before.
void VatFields::grossReplaced() {
    grossTyped_ = manual_ = false;
    grossChanged();
}

bool VatFields::proposeRate(int rate) {
    const int index = rate_->findData(rate);
    if (index >= 0 && index != rate_->currentIndex()) {
        rate_->setCurrentIndex(index);
        grossChanged();
    }
    return index >= 0;
}

bool VatFields::imposeRate(int rate) {
    // Cleared before the rate is selected, because `proposeRate` leaves the net of a manual split
    // alone.
    if (rate != this->rate() && rate_->findData(rate) >= 0)
        forgetTyping();
    return proposeRate(rate);
}

double VatFields::net() const {
    return net_->value();
}

int VatFields::rate() const {
    return rate_->currentData().toInt();
}

void VatFields::netTyped() {
    netTyped_ = true;
    manual_ |= grossTyped_;
    if (!manual_)
        emit grossDerived(GrossFromNet(net(), rate()), Cause::NetTyped);
}

void VatFields::rateActivated() {
    rateChosen_ = true;
    forgetTyping();
    // The gross amount leads when there is one; the net leads only without it.
    if (gross_() > NearZero)
        grossChanged();
    else if (net() > NearZero)
        emit grossDerived(GrossFromNet(net(), rate()), Cause::RateChosen);
}

void VatFields::forgetTyping() {
    manual_ = grossTyped_ = netTyped_ = false;
}

} // namespace karvon
