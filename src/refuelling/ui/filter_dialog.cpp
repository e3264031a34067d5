/*
 * Turns the criteria of the refuelling list into form fields and back. setFilter() and filter()
 * mirror each other, so a criterion added to one needs its counterpart in the other. Every
 * drop-down starts with an entry for "no restriction", recognised by id 0 in the lookups, by its
 * text in the city field and by index 0 among the consumption types.
 */
#include "refuelling/ui/filter_dialog.h"

#include "foundation/lang/texts.h"
#include "refuelling/ui/notes_button.h"
#include "registers/ui/pickers.h"
#include "ui/controls.h"
#include "ui/fields/filter_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"

#include <QFormLayout>
#include <QToolButton>

namespace karvon {
namespace {

constexpr TextKey Anything = lng::Other("All_Vse");

// The extra entry takes id 0, which Chosen() reads as no restriction; real entries therefore need
// ids above 0.
LookupCombo* MakeCriterion(const QString& name, const LookupItems& items) {
    auto* combo = new LookupCombo(name);
    combo->setItems(items);
    combo->prependItem({0, Anything});
    return combo;
}

// Keeps the caption next to the id, so the filter can be described without another lookup. With no
// restriction both stay at their defaults.
LookupItem Chosen(const LookupCombo& combo) {
    return combo.currentId() > 0 ? LookupItem{combo.currentId(), combo.currentText()} : LookupItem();
}

} // namespace

TfmFiltrHlavni::TfmFiltrHlavni(QWidget* parent, db::Connection& db, const RefuellingLookups& lookups)
    : Dialog(parent, lng::Dialogs("dlgFRRCaption")),
      dates_(new DateRangeField(lng::Dialogs("dlgFRRDateBetween"), lng::Dialogs("dlgFRRDateAnd"))),
      fuel_(MakeCriterion("cboTypPHM", lookups.fuels)), payment_(MakeCriterion("cboPlatba", lookups.payments)),
      station_(MakeCriterion("cboPumpa", lookups.stations)), city_(new SuggestionCombo("cboMesto", MaxRefuellingCity)),
      consumptionType_(Make<QComboBox>("cboTypSpotreby")), note_(new TextField("ledText")),
      price_(new AmountConditionField), driver_(MakeDriverField("ledRidic", this, db)) {
    // The city field holds text rather than ids, so its neutral entry is an ordinary suggestion
    // that filter() has to compare by caption.
    city_->setSuggestions(QStringList{Anything} + lookups.cities);
    consumptionType_->addItems(QStringList{Anything} + ConsumptionTypeNames());

    auto* form = new QFormLayout;
    content()->addLayout(form);
    dates_->addTo(form);
    AddField(form, lng::Dialogs("dlgRefFuelType"), fuel_);
    AddField(form, lng::Dialogs("dlgRefPaymentType"), payment_);
    AddField(form, lng::Dialogs("dlgRefPetrolStation"), station_);
    AddField(form, lng::Dialogs("dlgRefCity"), city_);
    AddField(form, lng::Dialogs("dlgRefConsumptionType"), consumptionType_);
    AddField(form, lng::Dialogs("dlgFRRNote"), note_,
             {MakeNotesButton([this](const QString& note) { note_->setValue(note); })});
    // The price is a condition on an amount, not a single value, and is passed through whole in
    // both directions.
    AddField(form, lng::Dialogs("dlgRefPrice"), price_);
    AddField(form, lng::Dialogs("dlgRefDriver"), driver_);
    addOkCancel();
}

void TfmFiltrHlavni::setFilter(const TTankovaniFiltrParams& filter, Period period) {
    dates_->setValue(filter.dates, period);
    fuel_->selectIdOrFirst(filter.fuel.id);
    payment_->selectIdOrFirst(filter.payment.id);
    station_->selectIdOrFirst(filter.station.id);
    // An empty city in the filter is shown as the neutral caption; filter() maps that caption back
    // to an empty string.
    city_->setValue(filter.city.isEmpty() ? Anything.text() : filter.city);
    // Shifted by one for the neutral entry: type 2 is shown at index 3, and a filter without a
    // type at index 0.
    consumptionType_->setCurrentIndex(filter.consumptionType ? static_cast<int>(*filter.consumptionType) + 1 : 0);
    note_->setValue(filter.note);
    price_->setValue(filter.price);
    driver_->setValue(filter.driver);
}

// Reads the fields as they stand and changes nothing, so it can be called repeatedly.
TTankovaniFiltrParams TfmFiltrHlavni::filter() const {
    TTankovaniFiltrParams filter{.dates = dates_->value(),
                                 .fuel = Chosen(*fuel_),
                                 .payment = Chosen(*payment_),
                                 .station = Chosen(*station_),
                                 .city = city_->value() == Anything.text() ? QString() : city_->value(),
                                 .note = note_->value(),
                                 .price = price_->value(),
                                 .driver = driver_->value()};
    // At index 0 the type stays unset, which is different from the type with value 0, found at
    // index 1.
    if (consumptionType_->currentIndex() > 0)
        filter.consumptionType = static_cast<ConsumptionType>(consumptionType_->currentIndex() - 1);
    return filter;
}

} // namespace karvon
