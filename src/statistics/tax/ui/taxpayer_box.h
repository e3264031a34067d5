#pragma once

#include "statistics/tax/options.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QFormLayout;

namespace karvon {
class TextField;
}

namespace karvon::tax {

/// Who the pack is for, and under which country's rules.
class TaxpayerBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TaxpayerBox(const TTaxpayerInfo& taxpayer);

    TTaxpayerInfo value() const;
    QString jurisdictionName() const;

signals:
    /// The user changed the jurisdiction or the VAT status.
    void rulesChanged();

private:
    void updateJurisdictionUi();

    QFormLayout* form_;
    QComboBox* jurisdiction_;
    TextField* name_;
    TextField* ico_;
    TextField* dic_;
    TextField* icDph_;
    TextField* address_;
    QCheckBox* vatPayer_;
};

} // namespace karvon::tax
