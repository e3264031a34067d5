#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/connection.h"
#include "reconstruction/anchor_chain.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"

#include <QBoxLayout>

class QRadioButton;

namespace karvon {

/// The wizard's first step: vehicle, driver, period and kind of use.
class PeriodStep : public QWidget {
public:
    PeriodStep(db::Connection& db, int presetVehicleId);

    /// Its id is 0 while there is no vehicle.
    LookupItem vehicle() const { return {vehicle_->currentId(), vehicle_->currentText()}; }
    QDate firstDay() const { return from_->value(); }

    /// Refuses a period that cannot be reconstructed; one that ends in the future is also cut back to today.
    std::optional<Problem> checkPeriod();

    TReconConfig config() const;

    /// The two columns of choices, which a narrow screen puts one below the other.
    QBoxLayout* columns() const { return columns_; }

private:
    QWidget* makePeriodBox();
    QWidget* makeModeBox();

    db::Connection& db_;
    LookupCombo* vehicle_ = new LookupCombo("cboVozidlo");
    LookupCombo* driver_ = new LookupCombo("cboRidic");
    DateField* from_ = new DateField("dtpDatumOd");
    DateField* to_ = new DateField("dtpDatumDo");
    AmountField* privateShare_ = new AmountField("edPodilSoukr", 6);
    QRadioButton* combined_ = nullptr;
    QHBoxLayout* columns_ = new QHBoxLayout;
};

} // namespace karvon
