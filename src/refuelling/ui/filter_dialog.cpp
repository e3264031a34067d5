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

LookupCombo* MakeCriterion(const QString& name, const LookupItems& items) {
    auto* combo = new LookupCombo(name);
    combo->setItems(items);
    combo->prependItem({0, Anything});
    return combo;
}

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
    AddField(form, lng::Dialogs("dlgRefPrice"), price_);
    AddField(form, lng::Dialogs("dlgRefDriver"), driver_);
    addOkCancel();
}

void TfmFiltrHlavni::setFilter(const TTankovaniFiltrParams& filter, Period period) {
    dates_->setValue(filter.Dates, period);
    fuel_->selectIdOrFirst(filter.Fuel.id);
    payment_->selectIdOrFirst(filter.Payment.id);
    station_->selectIdOrFirst(filter.Station.id);
    city_->setValue(filter.City.isEmpty() ? Anything.text() : filter.City);
    consumptionType_->setCurrentIndex(filter.ConsumptionType ? static_cast<int>(*filter.ConsumptionType) + 1 : 0);
    note_->setValue(filter.Note);
    price_->setValue(filter.Price);
    driver_->setValue(filter.Driver);
}

TTankovaniFiltrParams TfmFiltrHlavni::filter() const {
    TTankovaniFiltrParams filter{.Dates = dates_->value(),
                                 .Fuel = Chosen(*fuel_),
                                 .Payment = Chosen(*payment_),
                                 .Station = Chosen(*station_),
                                 .City = city_->value() == Anything.text() ? QString() : city_->value(),
                                 .Note = note_->value(),
                                 .Price = price_->value(),
                                 .Driver = driver_->value()};
    if (consumptionType_->currentIndex() > 0)
        filter.ConsumptionType = static_cast<ConsumptionType>(consumptionType_->currentIndex() - 1);
    return filter;
}

} // namespace karvon
