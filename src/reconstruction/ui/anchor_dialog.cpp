/*
 * Edits one anchor without touching the one it was given. The constructor fills the fields from
 * the anchor, and anchor() lays their values over a copy of the original, so whatever has no field
 * here is kept. The caller takes that result once the dialog is accepted and applies it itself.
 */
#include "reconstruction/ui/anchor_dialog.h"

#include "reconstruction/legs.h"
#include "reconstruction/texts.h"
#include "reconstruction/ui/wizard_step.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QFormLayout>

namespace karvon {

QString AnchorKindText(AnchorKind kind) {
    // In the order of the enumeration.
    static constexpr TextKey names[]{
        lng::Dialogs("dlgReconAnchorStart"),
        lng::Dialogs("dlgStatRefuelings"),
        lng::Dialogs("dlgReconAnchorExistingTrip"),
        ServiceText,
        lng::Dialogs("dlgMntInspections"),
        lng::Dialogs("dlgMntMaintenance"),
        lng::MenuTools("TyreChange"),
        lng::MenuTools("OdoReplacement"),
        lng::Dialogs("dlgReconAnchorEnd"),
    };
    // The value is used as an index without a check, so each kind needs its entry above, at its
    // own position.
    return names[static_cast<int>(kind)];
}

AnchorDialog::AnchorDialog(QWidget* parent, const TReconAnchor& anchor, RouteDistances& distances,
                           const QString& homeBase)
    : Dialog(parent, AnchorKindText(anchor.kind) + " (" + FormatDate(anchor.day()) + ")"), original_(anchor),
      odometer_(new DigitsField("edTachometr", OdometerDigits)) {
    setMinimumWidth(380);
    auto* form = new QFormLayout;
    content()->addLayout(form);
    odometer_->setValue(anchor.odoStart);
    AddField(form, lng::Other("ColOdometer"), odometer_);
    if (anchor.isWorkshopVisit())
        addServiceTrip(form, distances, homeBase);
    addOkCancel();
}

void AnchorDialog::addServiceTrip(QFormLayout* form, RouteDistances& distances, const QString& homeBase) {
    roundTrip_ = Make<QCheckBox>("cbCestaDoServisu", lng::Dialogs("dlgReconAddServiceRoundTrip").text());
    destination_ = new TextField("edKam", TripPlaceLength);
    // Reads the destination at the time of the call, so the distance follows what has been typed.
    // The home base is captured by copy because the parameter is a reference that the field may
    // outlive.
    distance_ = new DistanceField(distances, destination_, [this, homeBase] {
        return DistanceField::Way{homeBase, {}, destination_->value()};
    });
    purpose_ = new TextField("edUcel", TripTextLength);

    roundTrip_->setChecked(original_.serviceRoundTrip);
    // An anchor without a destination is offered the name of its kind, which is stored if the user
    // leaves it there.
    destination_->setValue(original_.serviceDestination.isEmpty() ? AnchorKindText(original_.kind)
                                                                  : original_.serviceDestination);
    distance_->setValue(original_.serviceKm);
    purpose_->setValue(original_.servicePurpose);

    form->addRow(roundTrip_);
    AddField(form, lng::Dialogs("dlgRBETo"), destination_);
    AddField(form, lng::Other("ColDistance").text() + " (" + lng::Dialogs("dlgReconOneWay", "1 cesta").text() + ")",
             distance_);
    AddField(form, lng::Dialogs("dlgRBEPurpose"), purpose_);
}

TReconAnchor AnchorDialog::anchor() const {
    TReconAnchor anchor = original_;
    // A field without a number keeps the former reading.
    anchor.setReading(anchor.date, odometer_->optionalValue().value_or(anchor.odoStart));
    // Must match the constructor's condition, as the service fields are null for other kinds.
    if (anchor.isWorkshopVisit()) {
        anchor.serviceRoundTrip = roundTrip_->isChecked();
        anchor.serviceDestination = destination_->value();
        anchor.serviceKm = distance_->value();
        anchor.servicePurpose = purpose_->value();
    }
    return anchor;
}

} // namespace karvon
