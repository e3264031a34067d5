/*
 * Lets the user set the conditions that narrow the list of trips and gives them back as a
 * TJizdyFiltrParams. Each text condition is registered once in `texts_`, which ties its input and
 * its partial-match box to a member of the filter. The constructor and filter() both walk that
 * list, so a further text condition needs one more addPlace or addText call and no other change.
 */
#include "trips/ui/filter_dialog.h"

#include "foundation/common/clock.h"
#include "foundation/lang/texts.h"
#include "registers/ui/pickers.h"
#include "ui/controls.h"
#include "ui/fields/filter_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>

namespace karvon {

TfmFiltrJizdy::TfmFiltrJizdy(QWidget* parent, db::Connection& db, const KnownPlaces& places,
                             const TJizdyFiltrParams& filter, Period period)
    : Dialog(parent, lng::Dialogs("dlgFTCaption")), form_(new QFormLayout),
      dates_(new DateRangeField(lng::Dialogs("dlgFTDateBetween"), lng::Dialogs("dlgFTDateAnd"))),
      type_(Make<QComboBox>("cboTypJizdy")), driver_(MakeDriverField("ledRidic", this, db)),
      customer_(MakeContactField("ledZakaznik", this, db)) {
    auto* purpose = new TextField("ledUcel");
    auto* note = new TextField("ledPoznamka");
    content()->addLayout(form_);
    dates_->addTo(form_);
    addPlace("cboOdkud", lng::Dialogs("dlgRBEFrom"), places.from, &TJizdyFiltrParams::origin);
    addPlace("cboPres", lng::Dialogs("dlgRBEOver"), places.via, &TJizdyFiltrParams::via);
    addPlace("cboKam", lng::Dialogs("dlgRBETo"), places.to, &TJizdyFiltrParams::destination);
    addText(purpose, purpose, lng::Dialogs("dlgRBEPurpose"), &TJizdyFiltrParams::purpose);
    addText(note, note, lng::Dialogs("dlgRBENote"), &TJizdyFiltrParams::note);
    AddField(form_, lng::Dialogs("dlgRBETripCtg"), type_);
    AddField(form_, lng::Dialogs("dlgRBEDriver"), driver_);
    AddField(form_, lng::Dialogs("dlgRBECustomer"), customer_);
    addOkCancel();
    addMonthPresets();
    setMinimumWidth(520);

    dates_->setValue(filter.dates ? std::optional(DateRange{Today(), Today()}) : std::nullopt, period);
    type_->addItems(QStringList{lng::Other("All_Vse")} + TripTypeNames());
    // The entry for all types takes index 0, so a type with value 2 is at index 3; filter() takes
    // the 1 off again. The items must be in the list before one can be selected.
    type_->setCurrentIndex(filter.type ? static_cast<int>(*filter.type) + 1 : 0);
    for (const TextRow& row : texts_) {
        row.text->setText((filter.*row.criterion).text);
        row.partial->setChecked((filter.*row.criterion).partial);
    }
}

void TfmFiltrJizdy::addMonthPresets() {
    QCheckBox* box = dates_->checkBox();
    // `day` picks a month, and its day number is dropped. From 31 March, addMonths(-1) gives the
    // last day of February, still the right month; from January it gives December of the year
    // before.
    const auto add = [&](const QString& name, const QString& text, QDate day) {
        QAction* preset = MakeAction(box, name, text);
        // The day is captured by value, so a preset keeps the month found when the dialog was
        // built.
        connect(preset, &QAction::triggered, this, [this, day] {
            dates_->setValue(Period{day.year(), day.month()}.range());
        });
        box->addAction(preset);
    };
    add("pmTentoMesic", lng::Other("ThisMonth"), Today());
    add("pmMinulyMesic", lng::Other("PreviousMonth"), Today().addMonths(-1));
    // With this policy the box shows its own actions as its context menu, so the presets need no
    // menu of their own.
    box->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfmFiltrJizdy::addPlace(const QString& name, const QString& caption, const QStringList& places,
                             TextCriterion TJizdyFiltrParams::*criterion) {
    auto* combo = new SuggestionCombo(name);
    combo->setSuggestions(places);
    // The combo goes into the layout while its line edit supplies the text. The combo must be
    // editable, as lineEdit() is null otherwise.
    addText(combo, combo->lineEdit(), caption, criterion);
}

void TfmFiltrJizdy::addText(QWidget* field, QLineEdit* text, const QString& caption,
                            TextCriterion TJizdyFiltrParams::*criterion) {
    // The name is derived from the field's, as in "ledUcelCastecne" for "ledUcel", so the field
    // must be named before this call.
    auto* partial = Make<QCheckBox>(field->objectName() + "Castecne", lng::Dialogs("dlgFTPartialMatch").text());
    AddField(form_, caption, field, {partial});
    texts_.push_back({criterion, text, partial});
}

TJizdyFiltrParams TfmFiltrJizdy::filter() const {
    TJizdyFiltrParams filter{.dates = dates_->value(), .driver = driver_->value(), .customer = customer_->value()};
    // Index 0 leaves the type unset, which stands for all types.
    if (type_->currentIndex() > 0)
        filter.type = static_cast<TripType>(type_->currentIndex() - 1);
    for (const TextRow& row : texts_)
        filter.*row.criterion = {row.text->text().trimmed(), row.partial->isChecked()};
    return filter;
}

} // namespace karvon
