#pragma once

#include "reconstruction/anchor.h"
#include "reconstruction/ui/distance_field.h"
#include "ui/dialog.h"

class QCheckBox;
class QFormLayout;

namespace karvon {

QString AnchorKindText(AnchorKind kind);

/// The reading of an anchor and, for a workshop visit, the drive there. Nothing is written to the database.
class AnchorDialog : public Dialog {
public:
    AnchorDialog(QWidget* parent, const TReconAnchor& anchor, RouteDistances& distances, const QString& homeBase);

    TReconAnchor anchor() const;

private:
    void addServiceTrip(QFormLayout* form, RouteDistances& distances, const QString& homeBase);

    const TReconAnchor original_;
    DigitsField* odometer_;
    QCheckBox* roundTrip_ = nullptr;
    TextField* destination_ = nullptr;
    DistanceField* distance_ = nullptr;
    TextField* purpose_ = nullptr;
};

} // namespace karvon
