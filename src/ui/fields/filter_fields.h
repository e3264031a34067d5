#pragma once

#include "foundation/common/comparison.h"
#include "foundation/common/period.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;

// The criteria that several filter dialogs have.
namespace karvon {

class AmountField;
class DateField;

/// "Date between ... and ..." (cbDatum, dtpDatumOd, dtpDatumDo), in force while its box is ticked.
class DateRangeField : public QWidget {
public:
    DateRangeField(const QString& caption, const QString& conjunction);

    /// Puts the check box in the place of the row's label.
    void addTo(QFormLayout* form);

    std::optional<DateRange> value() const;

    /// Without a range the box is unticked and the dates offer the period, or today.
    void setValue(const std::optional<DateRange>& range, Period period = {});

    QCheckBox* checkBox() const { return box_; }

private:
    QCheckBox* box_;
    DateField* from_;
    DateField* to_;
};

/// A comparison and an amount (cboPorovnani, edCena), in force while the amount is filled in.
class AmountConditionField : public QWidget {
public:
    explicit AmountConditionField(const QStringList& comparisons = AmountCondition::comparisons());

    std::optional<AmountCondition> value() const;
    void setValue(const std::optional<AmountCondition>& condition);

private:
    QComboBox* comparison_;
    AmountField* amount_;
};

} // namespace karvon
