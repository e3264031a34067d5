/*
 * Edits a copy of a route template and returns it through route(). The round trip box and the
 * destination depend on each other: clearing the box turns the route into one that ends where it
 * starts, with the destination locked to the start, and ticking it brings the earlier destination
 * back from lastDestination_. A disabled destination field is the mark of such a route.
 */
#include "reconstruction/ui/route_dialog.h"

#include "reconstruction/legs.h"
#include "reconstruction/ui/wizard_step.h"
#include "ui/controls.h"

#include <QCheckBox>
#include <QFormLayout>

namespace karvon {

RouteDialog::RouteDialog(QWidget* parent, const QString& title, const TReconRouteTemplate& route,
                         RouteDistances& distances)
    : Dialog(parent, title), original_(route), from_(new TextField("edOdkud", TripPlaceLength)),
      to_(new TextField("edKam", TripPlaceLength)), via_(new TextField("edPres", TripPlaceLength)),
      distance_(new DistanceField(distances, to_,
                                  [this] {
                                      return DistanceField::Way{from_->value(), via_->value(), to_->value()};
                                  })),
      roundTrip_(Make<QCheckBox>("cbTamAZpet", lng::Dialogs("dlgReconRoundTripCol").text())),
      purpose_(new TextField("edUcel", TripTextLength)) {
    from_->setValue(route.fromPlace);
    to_->setValue(route.toPlace);
    via_->setValue(route.via);
    distance_->setValue(route.km);
    roundTrip_->setChecked(route.roundTrip);
    purpose_->setValue(route.purpose);
    // Two different places give a destination to remember, even for a one-way route, which stays
    // editable. Equal places without a round trip lock the destination at once.
    if (!SameText(route.fromPlace, route.toPlace))
        lastDestination_ = route.toPlace;
    else if (!route.roundTrip)
        endWhereItStarts();

    connect(roundTrip_, &QCheckBox::clicked, this, &RouteDialog::roundTripClick);
    // While the destination is locked, it has to follow each edit of the start.
    connect(from_, &QLineEdit::textEdited, this, [this] {
        if (!to_->isEnabled())
            endWhereItStarts();
    });

    auto* form = new QFormLayout;
    content()->addLayout(form);
    AddField(form, lng::Dialogs("dlgRBEFrom"), from_);
    AddField(form, lng::Dialogs("dlgRBETo"), to_);
    AddField(form, lng::Dialogs("dlgRBEOver"), via_);
    AddField(form, DistanceCaption(), distance_, {roundTrip_});
    AddField(form, lng::Dialogs("dlgRBEPurpose"), purpose_);
    form->addRow(WithColon(lng::Dialogs("dlgReconAllowedDaysCol")), makeDays());
    addOkCancel();
}

QLayout* RouteDialog::makeDays() {
    constexpr int perRow = 4;
    auto* grid = new QGridLayout;
    // The same index is used for the box, the weekday name and allowedDays. With four boxes in a
    // row, day 5 lands in row 1, column 1.
    for (int day = 0; day < std::ssize(days_); ++day) {
        days_[day] = Make<QCheckBox>(QString("cb") + WeekdayNames[day].key, WeekdayNames[day].text());
        days_[day]->setChecked(original_.allowedDays[day]);
        grid->addWidget(days_[day], day / perRow, day % perRow);
    }
    return grid;
}

// Take a round trip from Praha to Brno. Clearing the box remembers Brno and sets the destination
// to Praha; ticking it again restores Brno. An empty destination, or one equal to the start, is
// not remembered, so it cannot replace a useful one.
void RouteDialog::roundTripClick(bool roundTrip) {
    if (roundTrip) {
        to_->setEnabled(true);
        if (!IsBlank(lastDestination_))
            to_->setValue(lastDestination_);
        return;
    }
    if (!to_->isEmpty() && !SameText(to_->value(), from_->value()))
        lastDestination_ = to_->value();
    endWhereItStarts();
}

void RouteDialog::endWhereItStarts() {
    to_->setValue(from_->text());
    to_->setEnabled(false);
}

// Gives nothing while either place is empty. The result starts from original_, so whatever the
// form does not show is carried over.
std::optional<TReconRouteTemplate> RouteDialog::route() const {
    if (from_->isEmpty() || to_->isEmpty())
        return std::nullopt;
    TReconRouteTemplate route = original_;
    route.fromPlace = from_->value();
    route.toPlace = to_->value();
    route.via = via_->value();
    route.purpose = purpose_->value();
    route.km = distance_->value();
    route.roundTrip = roundTrip_->isChecked();
    for (size_t day = 0; day < days_.size(); ++day)
        route.allowedDays[day] = days_[day]->isChecked();
    return route;
}

} // namespace karvon
