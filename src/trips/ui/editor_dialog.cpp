/*
 * Edits one trip, or sets common values for several, in the same form. The constructor builds the
 * fields, fills them from `trip_` and hands the resulting trip to the allowance box, so these
 * steps depend on their order. Later edits to the times, odometers or trip type are read back with
 * readForm and passed on, which keeps the allowance in step. Saving one trip checks and stores it
 * in one transaction, while saving several sends just the values that differ from "keep
 * unchanged".
 */
#include "trips/ui/editor_dialog.h"

#include "foundation/vehicle_rules/odometer.h"
#include "registers/ui/pickers.h"
#include "trips/bulk_edit.h"
#include "trips/rates/travel_rates.h"
#include "trips/routing/known_places.h"
#include "trips/routing/route_lookup.h"
#include "trips/trip_checks.h"
#include "trips/trip_estimates.h"
#include "trips/ui/allowance_box.h"
#include "trips/ui/route_map.h"
#include "trips/ui/schedule_fields.h"
#include "trips/ui/tank_estimate_panel.h"
#include "ui/controls.h"
#include "ui/fields/keep_unchanged.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/online.h"
#include "ui/prompts.h"
#include "ui/refusal.h"
#include "ui/vehicle_start_prompt.h"

#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace karvon {
namespace {

using Mode = TfmJizdyEdit::Mode;

QString TitleOf(Mode mode) {
    const QString newTrip = lng::Dialogs("dlgRBNewTrip");
    switch (mode) {
    case Mode::Copy:
        return FormatText("%s (%s)", newTrip, lng::Other("ACopy"));
    case Mode::ReturnTrip:
        return FormatText("%s (%s)", newTrip, lng::Other("ReturnTrip"));
    case Mode::Edit:
        return lng::Dialogs("dlgRBEditTrip");
    case Mode::EditSeveral:
        return lng::Dialogs("dlgRBEditTrips");
    case Mode::New:
        break;
    }
    return newTrip;
}

MemoField* MakeMemo(const QString& name) {
    auto* memo = new MemoField(name, TripTextLength);
    memo->setEnterSubmits(true);
    memo->setVisibleLines(2);
    return memo;
}

bool ConfirmGaps(QWidget* parent, const QString& question) {
    const QStringList buttons{lng::Buttons("Yes"), lng::Buttons("No")};
    // The answer is the index into `buttons`, so "Yes" must stay first; any other result counts as
    // no.
    return Ask(parent, {Message::Kind::Warning, question, lng::Other("Warning"), buttons}) == 0;
}

} // namespace

TfmJizdyEdit::TfmJizdyEdit(QWidget* parent, db::Connection& db, Mode mode, const Trip& trip)
    : Dialog(parent, TitleOf(mode)), db_(db), mode_(mode), trip_(trip) {
    // readForm starts from `trip_`, so the 0 set here also reaches the saved trip.
    trip_.batchId = 0;
    const TripVehicle vehicle = db::Read(db, LoadTripVehicle, trip.vehicleId);
    const KnownPlaces places = db::Read(db, LoadKnownPlaces);

    // This creates the fields that the calls below use, so it must come before the suggestions,
    // fillForm and readForm.
    QWidget* tripGroup = buildTripGroup();
    from_->setSuggestions(places.from);
    via_->setSuggestions(places.via);
    to_->setSuggestions(places.to);
    fillForm();

    // The allowance starts from the trip as the form shows it, which is why fillForm has to run
    // first.
    allowance_ = new AllowanceBox({readForm(), vehicle, RatesDirectory(db)});
    // A new trip gets the default allowance type and a return trip has its meals waived; the other
    // modes keep the allowance that came with the trip.
    if (mode == Mode::New)
        allowance_->apply(&AllowanceForm::setDefaultAllowanceType);
    else if (mode == Mode::ReturnTrip)
        allowance_->apply(&AllowanceForm::waiveMeals);
    QHBoxLayout* groups = Beside({tripGroup, allowance_});
    groups->setStretchFactor(tripGroup, 1);
    stackWhenNarrow(groups);
    content()->addLayout(groups, 1);
    // The trip's links and the tank's estimate stay in sight beside the commands when the trip's fields scroll.
    foot()->insertLayout(0, buildFoot(), 1);
    addOkCancel();

    connect(schedule_, &ScheduleFields::edited, this, &TfmJizdyEdit::tripEdited);
    // textEdited and activated are emitted for the user's actions and not for values set by code,
    // so code that changes these fields must call tripEdited itself.
    connect(start_, &QLineEdit::textEdited, this, &TfmJizdyEdit::tripEdited);
    connect(end_, &QLineEdit::textEdited, this, &TfmJizdyEdit::tripEdited);
    connect(type_, &QComboBox::activated, this, &TfmJizdyEdit::cboTypJizdyChange);
    connect(route_, &QToolButton::clicked, this, &TfmJizdyEdit::calcRouteClick);
}

// The delegated constructor first builds the complete form around an empty trip; the ids and the
// "keep unchanged" entries are then laid over it.
TfmJizdyEdit::TfmJizdyEdit(QWidget* parent, db::Connection& db, std::vector<int> ids)
    : TfmJizdyEdit(parent, db, Mode::EditSeveral, {}) {
    bulkIds_ = std::move(ids);
    offerKeepUnchanged();
}

QWidget* TfmJizdyEdit::buildTripGroup() {
    auto* group = new QGroupBox(lng::Dialogs("dlgRBETrip"));
    auto* form = new QFormLayout(group);
    const bool rememberDuration = mode_ == Mode::Edit || mode_ == Mode::ReturnTrip;
    schedule_ = new ScheduleFields(this, form, {trip_.departure, trip_.arrival, rememberDuration});
    addPlaces(form);
    addOdometers(form);

    driver_ = MakeDriverField("ledRidic", this, db_);
    customer_ = MakeContactField("ledZakaznik", this, db_);
    type_ = Make<QComboBox>("cboTypJizdy");
    // The position in this list is the numeric value of the TripType, as fillForm and readForm
    // cast between the two. The names must therefore follow the order of the enum.
    type_->addItems(TripTypeNames());
    purpose_ = MakeMemo("moUcel");
    note_ = MakeMemo("moPoznamka");
    AddField(form, lng::Dialogs("dlgRBEDriver"), driver_);
    AddField(form, lng::Dialogs("dlgRBECustomer"), customer_);
    AddField(form, lng::Dialogs("dlgRBETripCtg"), type_);
    AddField(form, lng::Dialogs("dlgRBEPurpose"), purpose_);
    AddField(form, lng::Dialogs("dlgRBENote"), note_);
    return group;
}

void TfmJizdyEdit::addPlaces(QFormLayout* form) {
    from_ = new SuggestionCombo("cboOdkud", TripPlaceLength);
    via_ = new SuggestionCombo("cboPres", TripPlaceLength);
    to_ = new SuggestionCombo("cboKam", TripPlaceLength);
    AddField(form, lng::Dialogs("dlgRBEFrom"), from_);
    AddField(form, lng::Dialogs("dlgRBEOver"), via_);
    AddField(form, lng::Dialogs("dlgRBETo"), to_);
}

void TfmJizdyEdit::addOdometers(QFormLayout* form) {
    start_ = new DigitsField("ledTachoStart", OdometerDigits);
    end_ = new DigitsField("ledTachoCil", OdometerDigits);
    route_ = MakeToolButton("btVypocitatTrasu", icons::Route, lng::Hints("CalcRouteDistanceTime"));
    // A click on the button leaves the focus in the field where the user was typing, and Tab
    // passes the button by.
    route_->setFocusPolicy(Qt::NoFocus);
    AddField(form, lng::Dialogs("dlgRBEOdometerStart"), start_,
             {MakeCaption(lng::Dialogs("dlgRBEOdometerEnd"), end_), end_, route_});
}

QLayout* TfmJizdyEdit::buildFoot() {
    tank_ = new TankEstimatePanel(db_, trip_.vehicleId);
    tripInfo_ = MakeButton("btVyletInfo", lng::Dialogs("dlgRBEWebTripInfo"), RouteMapIcon);
    QAction* map = MakeRouteMapAction(this);
    tripInfo_->setMenu(new QMenu(tripInfo_));
    tripInfo_->menu()->addAction(map);
    connect(map, &QAction::triggered, this,
            [this] { OpenRouteMap(this, from_->value(), via_->value(), to_->value()); });
    return Beside({tripInfo_, tank_, nullptr});
}

void TfmJizdyEdit::fillForm() {
    start_->setValue(trip_.startOdometer);
    end_->setValue(trip_.endOdometer);
    from_->setValue(trip_.from);
    via_->setValue(trip_.via);
    to_->setValue(trip_.to);
    driver_->setValue(trip_.driver);
    customer_->setValue(trip_.customer);
    type_->setCurrentIndex(static_cast<int>(trip_.type));
    purpose_->setValue(trip_.purpose);
    note_->setValue(trip_.note);
}

void TfmJizdyEdit::offerKeepUnchanged() {
    const LookupItem keep{KeepUnchanged, KeepUnchangedText()};
    for (QComboBox* combo : std::initializer_list<QComboBox*>{from_, via_, to_, type_}) {
        // Inserting at the top moves the existing entries down by one. For the trip type this
        // means that value 2 now sits at index 3, which readChanges allows for and readForm does
        // not.
        combo->insertItem(0, keep.name);
        // An insertion keeps the old entry selected at its new index, so the new one has to be
        // chosen explicitly.
        combo->setCurrentIndex(0);
    }
    driver_->offerKeepUnchanged(keep);
    customer_->offerKeepUnchanged(keep);
    // The memos have no list to choose from, so the text itself stands for the choice.
    purpose_->setValue(keep.name);
    note_->setValue(keep.name);
    schedule_->close();
    route_->hide();
    // These controls belong to a single trip, and readChanges takes nothing from them.
    for (QWidget* closed : std::initializer_list<QWidget*>{start_, end_, allowance_, tripInfo_, tank_})
        closed->setEnabled(false);
}

void TfmJizdyEdit::tripEdited() {
    allowance_->apply(&AllowanceForm::follow, readForm());
}

void TfmJizdyEdit::cboTypJizdyChange() {
    // Must be read before tripEdited, which hands the new type to the allowance form and can
    // change the answer.
    const bool wasBusiness = allowance_->form().isBusiness();
    // With several trips the type list has an extra first entry, so the plain cast in readForm
    // would give the wrong type.
    if (mode_ != Mode::EditSeveral)
        tripEdited();
    // A type that was already business keeps the allowance the user may have picked; coming from
    // another type, the allowance starts again from the default.
    if (mode_ == Mode::New && !wasBusiness)
        allowance_->apply(&AllowanceForm::setDefaultAllowanceType);
}

void TfmJizdyEdit::calcRouteClick() {
    if (!checkRouteInput())
        return;
    // A click during the lookup must not start a second one.
    route_->setEnabled(false);
    const RouteResult found =
        WithWaitCursor([&] { return LookupRouteVia(db_, from_->value(), via_->value(), to_->value()); });
    route_->setEnabled(true);
    // Checked before the error, so a user who cancelled gets no warning.
    if (found.cancelled)
        return;
    if (!found)
        return ShowWarning(this, RouteErrorText(found.error));

    // checkRouteInput has made sure that there is a start reading to count from.
    end_->setValue(ReadingAfterRoute(start_->value(), found.route.km));
    // With 0 minutes the arrival stays and no question is asked; with 95, an arrival already
    // entered is replaced only if the user agrees.
    if (found.route.minutes > 0 && mayReplaceArrival(found.route.minutes))
        schedule_->setDuration(found.route.minutes);
    // One call after both changes lets the allowance see the new distance and times together. It
    // must precede recomputePerDiem, which is given no trip of its own.
    tripEdited();
    allowance_->apply(&AllowanceForm::recomputePerDiem);
}

bool TfmJizdyEdit::checkRouteInput() {
    std::optional<Problem> problem = CheckRouteEnds(from_->value(), to_->value());
    // Looked at only when the places are in order, so the user hears of one problem at a time. The
    // test is for a missing reading; a reading of 0 passes.
    if (!problem && !start_->optionalValue())
        problem = {lng::Dialogs("dlgRBERouteEnterStartOdo"), start_->objectName()};
    return !Refused(this, problem);
}

bool TfmJizdyEdit::mayReplaceArrival(int minutes) {
    return schedule_->value().lacksArrival() ||
           Confirm(this, lng::Dialogs("dlgRBERouteUpdateArrivalQuestion").format(minutes),
                   lng::Dialogs("dlgRBERouteUpdateArrivalTitle"));
}

Trip TfmJizdyEdit::readForm() const {
    // Starting from a copy carries over what has no field here, such as the id and the vehicle.
    Trip trip = trip_;
    trip.departure = schedule_->value().departure();
    trip.arrival = schedule_->value().arrival();
    trip.startOdometer = start_->optionalValue();
    trip.endOdometer = end_->optionalValue();
    trip.from = from_->currentText();
    trip.via = via_->currentText();
    trip.to = to_->currentText();
    trip.purpose = purpose_->value();
    trip.note = note_->value();
    trip.type = static_cast<TripType>(type_->currentIndex());
    trip.driver = driver_->value();
    trip.customer = customer_->value();
    return trip;
}

TripChanges TfmJizdyEdit::readChanges() const {
    TripChanges changes{.from = ChangedText(from_->currentText()),
                        .via = ChangedText(via_->currentText()),
                        .to = ChangedText(to_->currentText()),
                        .purpose = ChangedText(purpose_->value()),
                        .note = ChangedText(note_->value()),
                        .customerId = ChangedId(customer_->currentId()),
                        .driverId = ChangedId(driver_->currentId())};
    // Index 0 is "keep unchanged" and leaves the type unset; index 3 gives the type with value 2.
    if (type_->currentIndex() > 0)
        changes.type = static_cast<TripType>(type_->currentIndex() - 1);
    return changes;
}

bool TfmJizdyEdit::save() {
    return mode_ == Mode::EditSeveral ? saveSeveral() : saveOne();
}

bool TfmJizdyEdit::saveOne() {
    Trip trip = readForm();
    // Edits to places, driver, customer and memos do not go through tripEdited, so the allowance
    // form is given the trip as it stands now.
    trip.allowance = allowance_->form().toStore(trip);
    // Holding Shift while saving leaves the other records out of the check.
    const TripCheckDepth depth = IsShiftDown() ? TripCheckDepth::SkipOtherRecords : TripCheckDepth::Full;
    const TripPrompts prompts{std::bind_front(ConfirmGaps, this), AskVehicleStart(this)};

    // The check and the save share one transaction, so the trip is stored on the same data it was
    // checked against.
    db::Transaction tx(db_);
    if (const std::optional<Problem> problem = CheckTrip(tx, trip, depth, prompts)) {
        // Rolled back before the message, so that no transaction stays open while the user reads
        // it.
        tx.rollback();
        ShowProblem(this, *problem);
        return false;
    }
    const int id = SaveTrip(tx, trip);
    tx.commit();
    // Kept back until the commit is through: a failed save must not leave `trip_` with the id of a
    // record that was never stored.
    trip_.id = id;
    return true;
}

bool TfmJizdyEdit::saveSeveral() {
    const TripChanges changes = readChanges();
    // Nothing was chosen, so the dialog closes as cancelled and the caller learns that no trip
    // changed.
    if (changes == TripChanges()) {
        reject();
        return false;
    }
    // All the trips go through one write. Lines about drivers that could not be set do not make
    // the save fail; the caller shows them after the dialog has closed.
    driverCollisions_ = WithWaitCursor([&] { return db::Write(db_, ChangeTrips, bulkIds_, changes); });
    return true;
}

} // namespace karvon
