#pragma once

#include "statistics/params.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"

#include <vector>

class QBoxLayout;

namespace karvon::stats {

/// The choices of period, scope, fuel, trips and VAT, in two lines. It starts with the defaults.
class FilterBar : public QWidget {
    Q_OBJECT

public:
    /// The buttons stand at the end of the first line, and below both lines where the screen is narrow.
    FilterBar(const LookupItems& fuels, std::initializer_list<QWidget*> buttons);

    TStatParams buildParams(int vehicleId) const;
    QString fuelName() const { return fuel_->currentText(); }
    QString tripKindName() const { return tripKind_->currentText(); }

    /// Side by side on a wide screen, one below the other on a narrow one: the buttons and the choices, then the
    /// check boxes and the other choices of the second line.
    std::vector<QBoxLayout*> stackable() const { return {lines_, boxes_}; }

    /// The comparison covers the fleet in any scope, so it offers the decommissioned vehicles too.
    void setComparing(bool comparing);

signals:
    void changed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StatPeriod period() const { return static_cast<StatPeriod>(period_->currentIndex()); }
    StatScope scope() const { return static_cast<StatScope>(scope_->currentIndex()); }
    void layOut(std::initializer_list<QWidget*> buttons);
    void updateFilterStates();

    QComboBox* period_;
    QWidget* customDates_;
    DateField* from_;
    DateField* to_;
    QComboBox* scope_;
    LookupCombo* fuel_;
    QComboBox* tripKind_;
    QCheckBox* withoutVat_;
    QCheckBox* decommissioned_;
    QBoxLayout* lines_ = nullptr;
    QBoxLayout* boxes_ = nullptr;
    bool comparing_ = false;
};

} // namespace karvon::stats
