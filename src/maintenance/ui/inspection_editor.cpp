/*
 * Edits one inspection in a modal form. The constructor copies the record and fills the fields
 * from it; save() reads the fields back into the copy, checks it and writes it to the database.
 * The id returned by the write is kept in the copy, which is where recordId() finds it.
 */
#include "maintenance/ui/inspection_editor.h"

#include "maintenance/ui/editor_parts.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/refusal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace karvon {
namespace {

/// Steps up to ten years, yet holds any longer interval that was typed. An empty field counts as 0.
class MonthStepper : public DigitsSpinBox {
public:
    // The limit for values lies far above the limit for steps, so a stored interval of 240 months
    // is shown as it is and not cut to 120.
    MonthStepper() { setMaximum(std::numeric_limits<qint16>::max()); }

    // The result is clamped to the range of steps: ten up from 118 gives 120, and one down from
    // 240 also gives 120, not 239.
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, 0, LastStep)); }

protected:
    StepEnabled stepEnabled() const override {
        // The mask only takes directions away from the base class's answer: from 120 on there is
        // no step up, and at the minimum the base already drops the step down.
        return QSpinBox::stepEnabled() & (value() < LastStep ? StepUpEnabled | StepDownEnabled : StepDownEnabled);
    }

    void fixup(QString& input) const override {
        // Qt calls this when editing ends with unacceptable text. Without it an emptied field
        // would fall back to its previous value.
        if (input.isEmpty())
            input = "0";
    }

private:
    static constexpr int LastStep = 120;
};

} // namespace

TfmProhlidkyEdit::TfmProhlidkyEdit(QWidget* parent, db::Connection& db, const VehicleInspection& inspection)
    : Dialog(parent, MaintenanceEditorTitle(inspection.id)), db_(db), inspection_(inspection),
      date_(new DateField("dtpDatum")), months_(Make<MonthStepper>("ledOpakovat")),
      description_(new MemoField("moPopis", MaxInspectionDescription)),
      inStatistics_(Make<QCheckBox>("cbDoStatistik", lng::Dialogs("dlgInspEShowInStat"))) {
    QLabel* hint = MakeLabel(lng::Dialogs("dlgInspEDontRepeat"));
    SetTextColor(hint, colors::MutedText);

    auto* form = new QFormLayout;
    content()->addLayout(form);
    AddField(form, lng::Dialogs("dlgInspEInspDate"), date_);
    AddField(form, lng::Dialogs("dlgInspERepeatInsp"), months_, {MakeLabel(lng::Dialogs("dlgInspEMonths")), hint});
    AddField(form, lng::Dialogs("dlgInspEDescription"), description_);
    form->addRow(QString(), inStatistics_);
    addOkCancel();

    date_->setValue(DateOrToday(inspection.date));
    months_->setValue(inspection.repeatMonths);
    description_->setValue(inspection.description);
    inStatistics_->setChecked(inspection.inStatistics);
    date_->setFocus();
}

bool TfmProhlidkyEdit::save() {
    // Takes over text still being typed; otherwise value() could return the number from before the
    // edit.
    months_->interpretText();
    inspection_.date = date_->value();
    inspection_.repeatMonths = months_->value();
    inspection_.description = description_->value();
    inspection_.inStatistics = inStatistics_->isChecked();
    if (Refused(this, CheckInspection(inspection_)))
        return false;
    // The row gets the result of CaughtUp(), while the copy here takes over only the id.
    inspection_.id = db::Write(db_, SaveInspection, CaughtUp(inspection_));
    return true;
}

} // namespace karvon
