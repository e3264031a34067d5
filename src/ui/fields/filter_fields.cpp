/*
 * Two criteria for filter dialogs, each of which gives nothing while it is not in force. A date
 * range counts while its box is ticked, an amount condition while its amount is filled in.
 */
#include "ui/fields/filter_fields.h"

#include "foundation/common/clock.h"
#include "foundation/common/formats.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"

#include <QFormLayout>
#include <QLabel>

namespace karvon {

DateRangeField::DateRangeField(const QString& caption, const QString& conjunction)
    : box_(Make<QCheckBox>("cbDatum", caption)), from_(new DateField("dtpDatumOd")), to_(new DateField("dtpDatumDo")) {
    setLayout(Beside({from_, MakeLabel(conjunction), to_, nullptr}));
    // The box starts unticked and `toggled` fires only on a change, so the first state is set by
    // hand.
    setEnabled(false);
    connect(box_, &QCheckBox::toggled, this, &QWidget::setEnabled);
}

// The box stays outside this widget: unticking it disables the whole widget, and a box inside
// could not be ticked again.
void DateRangeField::addTo(QFormLayout* form) {
    form->addRow(box_, this);
}

std::optional<DateRange> DateRangeField::value() const {
    return box_->isChecked() ? std::optional(DateRange{from_->value(), to_->value()}) : std::nullopt;
}

void DateRangeField::setValue(const std::optional<DateRange>& range, Period period) {
    // A given range wins, then the period, then today. The dates are filled even when the box ends
    // up unticked.
    const DateRange shown = range.value_or(period.isAll() ? DateRange{Today(), Today()} : period.range());
    from_->setValue(shown.from);
    to_->setValue(shown.to);
    box_->setChecked(range.has_value());
}

AmountConditionField::AmountConditionField(const QStringList& comparisons)
    : comparison_(Make<QComboBox>("cboPorovnani")), amount_(new AmountField("edCena")) {
    comparison_->addItems(comparisons);
    setLayout(Beside({comparison_, amount_}));
    setValue(std::nullopt);
}

std::optional<AmountCondition> AmountConditionField::value() const {
    return amount_->isEmpty() ? std::nullopt
                              : std::optional(AmountCondition{comparison_->currentText(), amount_->value()});
}

void AmountConditionField::setValue(const std::optional<AmountCondition>& condition) {
    // Without a condition the list goes back to the comparison of a default `AmountCondition`.
    comparison_->setCurrentText(condition.value_or(AmountCondition()).comparison);
    amount_->setText(condition ? FormatTrimmed(condition->amount, 6) : QString());
}

} // namespace karvon
