#pragma once

#include "statistics/tax/choices.h"

#include <QGroupBox>

class QComboBox;
class QFormLayout;

namespace karvon {
class DateField;
}

namespace karvon::tax {

/// The tax period, and how its fuel costs are claimed.
class PeriodBox : public QGroupBox {
    Q_OBJECT

public:
    PeriodBox(const std::vector<int>& years, FuelCostMode fuelMode);

    /// The flat rate has another name in each country.
    void setJurisdiction(Jurisdiction jurisdiction);

    /// Custom dates may be in the wrong order.
    TaxPeriod getPeriod() const;
    FuelCostMode fuelMode() const;

signals:
    void periodChanged();

private:
    PeriodType type() const;
    void updatePeriodUi();

    QFormLayout* form_;
    QComboBox* type_;
    QComboBox* year_;
    QComboBox* quarter_;
    QComboBox* month_;
    DateField* from_;
    DateField* to_;
    QComboBox* fuelMode_;
};

} // namespace karvon::tax
