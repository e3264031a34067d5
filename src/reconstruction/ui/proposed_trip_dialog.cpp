/*
 * Lets the user change one proposed trip without touching the trip itself. The constructor copies
 * its values into the fields and limits the date to the days of its gap; edit() reads the fields
 * back as a ProposalEdit for the caller to apply.
 */
#include "reconstruction/ui/proposed_trip_dialog.h"

#include "reconstruction/legs.h"
#include "reconstruction/ui/wizard_step.h"
#include "trips/trip.h"
#include "ui/controls.h"

#include <QFormLayout>

namespace karvon {

ProposedTripDialog::ProposedTripDialog(QWidget* parent, const TReconTripPreview& trip, const TReconGapSegment& gap)
    : Dialog(parent, lng::Dialogs("dlgRBEditTrip")), originalKm_(std::max(trip.km(), 1)),
      from_(new TextField("edOdkud", TripPlaceLength)), to_(new TextField("edKam", TripPlaceLength)),
      purpose_(new TextField("edUcel", TripTextLength)), type_(Make<QComboBox>("cboTypJizdy")),
      km_(new DigitsField("edKm", DistanceDigits)), day_(new DateField("dtpDatum")),
      ignoreWarnings_(Make<QCheckBox>("cbIgnorovatVarovani", lng::Dialogs("dlgReconIgnoreRowWarning").text())) {
    from_->setValue(trip.fromPlace);
    to_->setValue(trip.toPlace);
    purpose_->setValue(trip.purpose);
    type_->addItems(TripTypeNames());
    // The combo box index is the TripType value, here and in edit(), so TripTypeNames must list
    // the names in the order of the enum.
    type_->setCurrentIndex(static_cast<int>(trip.business ? TripType::Business : TripType::Private));
    km_->setValue(originalKm_);
    day_->setValue(trip.day());
    day_->setDateRange(gap.firstDay(), gap.lastDay());
    ignoreWarnings_->setChecked(trip.ignoreWarnings);

    auto* form = new QFormLayout;
    content()->addLayout(form);
    AddField(form, lng::Dialogs("dlgRBEFrom"), from_);
    AddField(form, lng::Dialogs("dlgRBETo"), to_);
    AddField(form, lng::Dialogs("dlgRBEPurpose"), purpose_);
    AddField(form, lng::Dialogs("dlgRBETripCtg"), type_);
    AddField(form, lng::Other("ColDistance"), km_);
    AddField(form, lng::Other("ColDate"), day_);
    form->addRow(ignoreWarnings_);
    addOkCancel();
    setMinimumWidth(420);
}

// An empty distance field falls back to originalKm_, which is at least 1: a trip of 0 km opens as
// 1 and, with the field emptied, comes back as 1. A type other than Business gives a private trip.
ProposalEdit ProposedTripDialog::edit() const {
    return {.from = from_->value(),
            .to = to_->value(),
            .purpose = purpose_->value(),
            .business = static_cast<TripType>(type_->currentIndex()) == TripType::Business,
            .km = km_->optionalValue().value_or(originalKm_),
            .day = day_->value(),
            .ignoreWarnings = ignoreWarnings_->isChecked()};
}

} // namespace karvon
