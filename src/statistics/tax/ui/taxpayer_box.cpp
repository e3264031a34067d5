/*
 * Edits the taxpayer's details and hands them back as one TTaxpayerInfo. The constructor fills the
 * fields from such a value, and value() reads them again on demand. Edits of the text fields send
 * no signal from here, while the jurisdiction and the VAT tick, which change the rules, emit
 * rulesChanged.
 */
#include "statistics/tax/ui/taxpayer_box.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"

#include <QCheckBox>
#include <QFormLayout>

namespace karvon::tax {

TaxpayerBox::TaxpayerBox(const TTaxpayerInfo& taxpayer)
    : QGroupBox(lng::Dialogs("dlgTaxTaxpayerGroup")), form_(new QFormLayout(this)),
      jurisdiction_(Make<QComboBox>("cboJurisdiction")),
      vatPayer_(Make<QCheckBox>("chkVatPayer", lng::Dialogs("dlgTaxVatPayer").text())) {
    jurisdiction_->addItems({lng::Dialogs("dlgTaxJurisdictionCZ"), lng::Dialogs("dlgTaxJurisdictionSK")});
    // The items above must follow the order of the Jurisdiction enumerators, as value() casts the
    // index back.
    jurisdiction_->setCurrentIndex(static_cast<int>(taxpayer.jurisdiction));
    AddField(form_, lng::Dialogs("dlgTaxJurisdiction"), jurisdiction_);

    const auto addText = [this](const QString& name, const QString& caption, const QString& text) {
        auto* field = new TextField(name);
        field->setValue(text);
        AddField(form_, caption, field);
        return field;
    };
    name_ = addText("edCompanyName", lng::Dialogs("dlgTaxCompanyName"), taxpayer.companyName);
    ico_ = addText("edICO", lng::Dialogs("dlgTaxICO"), taxpayer.ico);
    dic_ = addText("edDIC", lng::Dialogs("dlgTaxDIC"), taxpayer.dic);
    icDph_ = addText("edICDPH", lng::Dialogs("dlgTaxICDPH"), taxpayer.icdph);
    address_ = addText("edAddress", lng::Dialogs("dlgTaxAddress"), taxpayer.address);
    vatPayer_->setChecked(taxpayer.vatPayer);
    form_->addRow(QString(), vatPayer_);
    // Must come after the text fields are created, since it calls value(), which reads them all.
    updateJurisdictionUi();

    connect(jurisdiction_, &QComboBox::activated, this, &TaxpayerBox::updateJurisdictionUi);
    // Follows the connection above so that the form already suits the new country when
    // rulesChanged goes out.
    connect(jurisdiction_, &QComboBox::activated, this, &TaxpayerBox::rulesChanged);
    connect(vatPayer_, &QCheckBox::clicked, this, &TaxpayerBox::rulesChanged);
}

TTaxpayerInfo TaxpayerBox::value() const {
    // The icdph text is returned even while its row is hidden; TaxNumbers() drops it for a
    // taxpayer who is not Slovak.
    return {.jurisdiction = static_cast<Jurisdiction>(jurisdiction_->currentIndex()),
            .companyName = name_->value(),
            .ico = ico_->value(),
            .dic = dic_->value(),
            .icdph = icDph_->value(),
            .address = address_->value(),
            .vatPayer = vatPayer_->isChecked()};
}

QString TaxpayerBox::jurisdictionName() const {
    return jurisdiction_->currentText();
}

void TaxpayerBox::updateJurisdictionUi() {
    form_->setRowVisible(icDph_, value().isSlovak());
}

} // namespace karvon::tax
