/*
 * Edits one refuelling, new or stored, or sets common values for several at once. A shared
 * constructor builds the fields and loads the lists; the public ones then either fill the form
 * from refuelling_ or preset every open field to "keep unchanged". Saving follows the same split:
 * a single refuelling is read back whole, checked and stored in one transaction, while a bulk edit
 * sends only a set of changes for bulkIds_. The lists must be loaded before anything is selected
 * in them.
 */
#include "refuelling/ui/editor_dialog.h"

#include "foundation/vehicle_rules/odometer.h"
#include "refuelling/entry_checks.h"
#include "refuelling/suggestions.h"
#include "refuelling/ui/notes_button.h"
#include "refuelling/ui/price_fields.h"
#include "registers/ui/pickers.h"
#include "ui/controls.h"
#include "ui/document_slots.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/keep_unchanged.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/guard.h"
#include "ui/online.h"
#include "ui/prompts.h"
#include "ui/vehicle_start_prompt.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace karvon {
namespace {

/// A note is one paragraph: Enter in it neither starts a line nor saves.
class NoteField : public MemoField {
public:
    using MemoField::MemoField;

private:
    // The swallowed event stays accepted, as Qt key events are by default, so it does not travel
    // on to the dialog and press its default button.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            MemoField::keyPressEvent(event);
    }
};

} // namespace

// The id alone decides the mode: above 0 edits the stored refuelling, anything else starts a new
// one.
TfmTankovani::TfmTankovani(QWidget* parent, db::Connection& db, const Refuelling& refuelling)
    : TfmTankovani(parent, db, refuelling.id > 0 ? EditMode::Edit : EditMode::New, refuelling) {
    setWindowTitle(mode_ == EditMode::New ? lng::Dialogs("RefuelingNewRecord") : lng::Dialogs("RefuelingEditRecord"));
    fillForm();
}

// The refuelling passed on carries just the vehicle, which the lists are loaded for. The ids can
// be stored after the delegated constructor because nothing reads them before save().
TfmTankovani::TfmTankovani(QWidget* parent, db::Connection& db, int vehicleId, std::vector<int> ids)
    : TfmTankovani(parent, db, EditMode::Bulk, {.vehicleId = vehicleId}) {
    setWindowTitle(lng::Dialogs("RefuelingMultipleEditing"));
    bulkIds_ = std::move(ids);
    offerKeepUnchanged();
}

// Common to all modes. db_ and mode_ have to be set before the fields are built, since
// buildDetails() uses both. It leaves the fields without values; the delegating constructor
// supplies them.
TfmTankovani::TfmTankovani(QWidget* parent, db::Connection& db, EditMode mode, const Refuelling& refuelling)
    : Dialog(parent, {}), db_(db), mode_(mode), refuelling_(refuelling) {
    content()->addLayout(buildHead());
    prices_ = new PriceFields(mode != EditMode::Bulk);
    content()->addLayout(Beside({prices_, buildDetails()}), 1);
    documents_ = new DocumentSlots(db, RefuellingDocuments);
    content()->addWidget(documents_);
    addSaveCancel();
    addHelp([this] { OpenSitePage(this, "/karvon-napoveda/pridat-zaznam/", "/", "/"); });

    // Cities come from trips as well as refuellings, so a place the vehicle has only driven to is
    // offered too.
    const RefuellingLookups lookups =
        db::Read(db, LoadRefuellingLookups, refuelling.vehicleId, CitySource::RefuellingsAndTrips);
    fuel_->setItems(lookups.fuels);
    payment_->setItems(lookups.payments);
    station_->setItems(lookups.stations);
    city_->setSuggestions(lookups.cities);

    // Once the user has edited the city, a later change of date no longer replaces it.
    connect(city_, &SuggestionCombo::edited, this, [this] { cityChosen_ = true; });
    connect(date_, &DateField::edited, this, [this] {
        // The suggestion reads the database from within a slot, and Qt does not support exceptions
        // leaving a slot, hence the guard. The prices are told of the new date outside it.
        RunGuarded(this, lng::Dialogs("CantObtainData"), [this] { suggestCity(); });
        prices_->dateEdited(date_->value());
    });
}

QLayout* TfmTankovani::buildHead() {
    date_ = new DateField("dtpDatum");
    odometer_ = new DigitsField("ledTachometr", OdometerDigits);
    odometer_->setMaximumWidth(date_->sizeHint().width());
    fullTank_ = Make<QCheckBox>("cbPlna", lng::Dialogs("dlgRefRefueledToFull").text());
    return Beside({MakeCaption(lng::Dialogs("dlgRefDate"), date_), date_,
                   MakeCaption(lng::Dialogs("dlgRefOdometer"), odometer_), odometer_, fullTank_, nullptr});
}

QWidget* TfmTankovani::buildDetails() {
    fuel_ = new LookupCombo("cboTypPHM");
    payment_ = new LookupCombo("cboPlatba");
    station_ = new LookupCombo("cboPumpa");
    city_ = new SuggestionCombo("cboMesto", MaxRefuellingCity);
    consumptionType_ = Make<QComboBox>("cboTypSpotreby");
    consumptionType_->addItems(ConsumptionTypeNames());
    driver_ = MakeDriverField("ledRidic", this, db_);
    note_ = new NoteField("moPoznamky", MaxRefuellingNote);
    note_->setVisibleLines(2);
    // A picked note replaces the whole text of the field. In bulk mode the button also receives
    // the keep-unchanged text, which is what the field starts with there.
    QToolButton* notes = MakeNotesButton([this](const QString& note) { note_->setValue(note); },
                                         mode_ == EditMode::Bulk ? QStringList{KeepUnchangedText()} : QStringList());

    station_->setMinimumContentsLength(22);

    auto* group = new QGroupBox;
    auto* form = new QFormLayout(group);
    AddField(form, lng::Dialogs("dlgRefFuelType"), fuel_);
    AddField(form, lng::Dialogs("dlgRefPaymentType"), payment_);
    AddField(form, lng::Dialogs("dlgRefPetrolStation"), station_);
    AddField(form, lng::Dialogs("dlgRefCity"), city_);
    AddField(form, lng::Dialogs("dlgRefConsumptionType"), consumptionType_);
    AddField(form, lng::Dialogs("dlgRefDriver"), driver_);
    AddField(form, lng::Dialogs("dlgRefNotes"), note_, {notes});
    return group;
}

void TfmTankovani::fillForm() {
    date_->setValue(refuelling_.date);
    // A refuelling stored without a reading, as an import may store it, shows none rather than 0.
    odometer_->setValue(refuelling_.odometer && IsKnownReading(*refuelling_.odometer) ? refuelling_.odometer
                                                                                      : std::nullopt);
    fullTank_->setChecked(refuelling_.fullTank);
    prices_->fill(refuelling_);
    fuel_->selectIdOrFirst(refuelling_.fuelId);
    payment_->selectIdOrFirst(refuelling_.paymentId);
    station_->selectIdOrFirst(refuelling_.stationId);
    city_->setValue(refuelling_.city);
    // A stored type outside the list is moved to the nearest entry: with three entries, 7 would
    // select index 2 and -1 index 0. The list must not be empty, or the upper bound would fall
    // below the lower one.
    consumptionType_->setCurrentIndex(
        std::clamp(static_cast<int>(refuelling_.consumptionType), 0, consumptionType_->count() - 1));
    driver_->setValue(refuelling_.driver);
    note_->setValue(refuelling_.note);
    documents_->setValue(refuelling_.id, refuelling_.documents);
    // Needs the date set above, as the trip is looked up by it. For a new refuelling the result
    // replaces the city just filled in, even when it is empty.
    suggestCity();
    odometer_->setFocus();
}

// Gives each field that can be changed in bulk a neutral starting value, which readChanges() must
// be able to tell from a real choice. The two methods have to be altered together.
void TfmTankovani::offerKeepUnchanged() {
    const LookupItem keep{KeepUnchanged, KeepUnchangedText()};
    for (LookupCombo* combo : {fuel_, payment_, station_}) {
        combo->prependItem(keep);
        combo->selectId(keep.id);
    }
    // The extra entry at index 0 moves every consumption type up by one, which readChanges()
    // subtracts again.
    for (QComboBox* combo : std::initializer_list<QComboBox*>{city_, consumptionType_}) {
        combo->insertItem(0, keep.name);
        combo->setCurrentIndex(0);
    }
    driver_->offerKeepUnchanged(keep);
    note_->setValue(keep.name);
    // The partial state stands for "leave as it is". Setting it also makes a QCheckBox tristate,
    // so the user can come back to it after ticking or clearing the box.
    fullTank_->setCheckState(Qt::PartiallyChecked);
    date_->setValue({});
    // These fields have no counterpart in readChanges(), so they are closed to input.
    for (QWidget* closed : std::initializer_list<QWidget*>{date_, odometer_, prices_, documents_})
        closed->setEnabled(false);
}

// Does nothing for stored refuellings and bulk edits, whose city must not change just because a
// date did.
void TfmTankovani::suggestCity() {
    if (mode_ == EditMode::New && !cityChosen_)
        city_->setValue(db::Read(db_, SuggestCity, refuelling_.vehicleId, date_->value()));
}

Refuelling TfmTankovani::readForm() const {
    // Starting from the original keeps what the form does not show, such as the id and the
    // vehicle.
    Refuelling refuelling = refuelling_;
    refuelling.date = date_->value();
    refuelling.odometer = odometer_->optionalValue();
    // One stored without a reading keeps having none until the user types one; a new one needs one.
    if (!refuelling.odometer && mode_ == EditMode::Edit && refuelling_.odometer &&
        !IsKnownReading(*refuelling_.odometer))
        refuelling.odometer = refuelling_.odometer;
    refuelling.fullTank = fullTank_->isChecked();
    prices_->readInto(refuelling);
    refuelling.fuelId = fuel_->currentId();
    refuelling.paymentId = payment_->currentId();
    refuelling.stationId = station_->currentId();
    refuelling.city = city_->value();
    refuelling.consumptionType = static_cast<ConsumptionType>(consumptionType_->currentIndex());
    refuelling.driver = driver_->value();
    refuelling.note = note_->value();
    refuelling.documents = documents_->value();
    return refuelling;
}

// Collects only what differs from the neutral values set by offerKeepUnchanged(); a member not
// assigned here keeps its default.
RefuellingChanges TfmTankovani::readChanges() const {
    RefuellingChanges changes{.paymentId = ChangedId(payment_->currentId()),
                              .fuelId = ChangedId(fuel_->currentId()),
                              .stationId = ChangedId(station_->currentId()),
                              .driverId = ChangedId(driver_->currentId()),
                              .note = ChangedText(note_->value()),
                              .city = ChangedText(city_->value())};
    // Index 0 is the keep-unchanged entry, so index 3 means the type with value 2.
    if (consumptionType_->currentIndex() > 0)
        changes.consumptionType = static_cast<ConsumptionType>(consumptionType_->currentIndex() - 1);
    if (fullTank_->checkState() != Qt::PartiallyChecked)
        changes.fullTank = fullTank_->isChecked();
    return changes;
}

bool TfmTankovani::save() {
    if (mode_ != EditMode::Bulk)
        return saveOne();
    const bool written = db::Write(db_, ChangeRefuellings, bulkIds_, readChanges());
    // When nothing was written the dialog is closed as cancelled, so the caller does not take the
    // bulk edit for saved. In saveOne(), by contrast, a problem leaves the form to be corrected.
    if (!written)
        reject();
    return written;
}

bool TfmTankovani::saveOne() {
    const Refuelling refuelling = readForm();
    // Holding Shift skips the comparison with other records but not the checks of the fields
    // themselves. The key is read before any prompt can appear, because it may be released by
    // then.
    const bool skipOtherRecords = IsShiftDown();
    const RefuellingPrompts prompts{[this](const QString& text) { ShowWarning(this, text); }, Confirmer(this),
                                    AskVehicleStart(this)};
    // Checks and save share one transaction, so the refuelling is stored against the same data it
    // was checked with.
    db::Transaction tx(db_);
    std::optional<Problem> problem = CheckRefuellingFields(tx, refuelling, prompts);
    // Runs only when the fields themselves passed, so at most one problem is shown at a time.
    if (!problem && !skipOtherRecords)
        problem = CheckRefuellingAgainstRecords(tx, refuelling, prompts);
    if (problem) {
        ShowProblem(this, *problem);
        MarkCaption(this, problem->field);
        return false;
    }
    {
        const WaitNotice notice(this, lng::Dialogs("SavingData"));
        const int id = SaveRefuelling(tx, refuelling);
        tx.commit();
        // Set after the commit, so a failed save leaves recordId() unchanged and a new refuelling
        // still counts as new.
        refuelling_.id = id;
    }
    // The remembered values follow the commit, so a refuelling that was refused or failed to save
    // does not alter what is suggested next.
    RememberLastUsed(refuelling);
    SaveSettingsFile(this);
    return true;
}

} // namespace karvon
