/*
 * Holds a distance in kilometres and can fill it from a route lookup. The lookup starts from the
 * button or, through an event filter, when focus leaves the destination field; both end in
 * lookupDistance, which asks way_ for the places at that moment.
 */
#include "reconstruction/ui/distance_field.h"

#include "reconstruction/ui/wizard_step.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/prompts.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace karvon {

DistanceField::DistanceField(RouteDistances& distances, QLineEdit* destination, std::function<Way()> way)
    : distances_(distances), way_(std::move(way)), km_(new DigitsField("edKm", DistanceDigits)),
      lookUp_(MakeToolButton("btnVzdalenost", icons::Route, lng::Hints("CalcRouteDistanceTime"))) {
    setLayout(Beside({km_, lookUp_, nullptr}));
    setFocusProxy(km_);
    lookUp_->setFocusPolicy(Qt::NoFocus);
    connect(lookUp_, &QToolButton::clicked, this, &DistanceField::lookupDistance);
    destination->installEventFilter(this);
}

bool DistanceField::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusOut && isVisible() && value() < 1) {
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not finished with the destination then.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            lookupDistance();
    }
    return false;
}

void DistanceField::lookupDistance() {
    const Way way = way_();
    if (IsBlank(way.from) || IsBlank(way.to) || SameText(way.from, way.to) || !lookUp_->isEnabled())
        return;
    // The disabled button also marks a lookup in progress: a second call made meanwhile returns at
    // the check above.
    lookUp_->setEnabled(false);
    RunGuarded(this, lng::Dialogs("CantObtainData"), [&] {
        const WaitCursor wait;
        distances_.pruneRouteCache();
        // Without a positive result the field keeps what it had.
        if (const int km = distances_.wholeKm(way.from, way.via, way.to); km > 0)
            setValue(km);
    });
    lookUp_->setEnabled(true);
}

} // namespace karvon
