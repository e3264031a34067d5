#pragma once

#include "reconstruction/route_distances.h"
#include "ui/fields/text_fields.h"

class QToolButton;

namespace karvon {

/// Kilometres, with a button that looks them up for the places of a dialog.
class DistanceField : public QWidget {
public:
    struct Way {
        QString from;
        QString via;
        QString to;
    };

    /// While the field has no distance, leaving the destination looks it up as well.
    DistanceField(RouteDistances& distances, QLineEdit* destination, std::function<Way()> way);

    int value() const { return km_->value(); }
    void setValue(int km) { km_->setValue(std::max(km, 0)); }

private:
    bool eventFilter(QObject* destination, QEvent* event) override;
    void lookupDistance();

    RouteDistances& distances_;
    std::function<Way()> way_;
    DigitsField* km_;
    QToolButton* lookUp_;
};

} // namespace karvon
