/*
 * Collects a trip's route, distance, consumption and prices and shows the cost as text that can be
 * copied or saved. Values are typed, loaded from the vehicle, or found by a route lookup; changes
 * lead to updateSummary(), which builds the whole text again from the fields. The driving time has
 * no field of its own: routeMinutes_ is set by the lookup and goes back to zero when a place or
 * the distance is edited. Copying and saving take the text from the summary box, so it has to be
 * up to date.
 */
#include "trips/ui/trip_cost_dialog.h"

#include "foundation/common/formats.h"
#include "foundation/common/paths.h"
#include "foundation/common/settings/services.h"
#include "foundation/common/units.h"
#include "report/captions.h"
#include "report/export_file.h"
#include "trips/routing/known_places.h"
#include "trips/routing/map_links.h"
#include "trips/routing/route_lookup.h"
#include "trips/ui/route_map.h"
#include "ui/controls.h"
#include "ui/fields/text_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/online.h"
#include "ui/refusal.h"

#include <QtWidgets>

#include <functional>

namespace karvon {
namespace {

using report::WithUnit;

constexpr int PlaceLength = 100;
constexpr IconName SwapIcon{"exchange-positions"};
// A constant because the button needs it twice: when it is made, and when a lookup ends and the
// caption is put back.
constexpr TextKey LookUpCaption = lng::Buttons("btnTCGetKmAndTime", "Zjistit km a čas");

/// Takes both "," and "." for the decimal separator, as the other fields do, and of a pasted text its figures, as
/// typing them one by one does.
class DecimalSpinBox : public QDoubleSpinBox {
public:
    QValidator::State validate(QString& text, int& position) const override {
        const QString separator = locale().decimalPoint();
        // Both signs become the separator of the locale, so "6.5" and "6,5" mean the same number.
        text.replace('.', separator).replace(',', separator);
        const auto kept = [&](QChar character) { return character.isDigit() || separator.contains(character); };
        // Counts the characters about to go that stand before the cursor, so it must run before
        // they are removed. For "12 km" with the cursor at 5, three are dropped and the cursor
        // moves to 2.
        position -= static_cast<int>(std::ranges::count_if(text.left(position), std::not_fn(kept)));
        text.removeIf(std::not_fn(kept));
        // The base class gets only digits and separators; it still judges the range, the decimals
        // and a second separator.
        return QDoubleSpinBox::validate(text, position);
    }
};

QDoubleSpinBox* MakeDecimalSpin(const QString& name, int decimals, double maximum, double step, double value = 0) {
    auto* spin = Make<DecimalSpinBox>(name);
    // The decimals come first, since the box rounds its range and value to them; with the default
    // two, a price with three decimals would lose the last. The range precedes the value, which is
    // cut to it.
    spin->setDecimals(decimals);
    spin->setRange(0, maximum);
    spin->setSingleStep(step);
    spin->setValue(value);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

QSpinBox* MakeCountSpin(const QString& name, int maximum) {
    auto* spin = Make<DigitsSpinBox>(name);
    // Starting at 1 keeps zero rides or passengers out of the cost calculation.
    spin->setRange(1, maximum);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

TfmNaklady::TfmNaklady(QWidget* parent, db::Connection& db, const SelectedVehicle& vehicle)
    : Dialog(parent, lng::Dialogs("dlgTCCaption", "Výpočet nákladů na cestu")), db_(db),
      vehicleId_(vehicle.canRefuel() && db.isOpen() ? vehicle.id : 0),
      vehicleName_(lng::Dialogs("dlgTCUnknownVehicle", "Neznámé vozidlo")) {
    content()->addWidget(makeRouteGroup());
    content()->addWidget(makeParametersGroup());
    content()->addWidget(makeQuickFillGroup());
    addSummary();
    addButtons();
    // The filter goes to every child that exists at this point, so it must follow the groups, the
    // summary and the buttons. A control made later would miss the key handling.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);

    // An id of 0 means a vehicle that cannot refuel or a closed database; the preset figures then
    // stay. The load here is silent, since the user did not ask for it.
    if (vehicleId_ > 0)
        loadFromVehicle(false);
    // The place lists need the database but no vehicle, so they have their own condition.
    if (db_.isOpen())
        fillPlaceLists();
    // Needed for the case where nothing was loaded and the summary would still be empty.
    updateSummary();
    from_->setFocus();
}

QWidget* TfmNaklady::makeRouteGroup() {
    from_ = new SuggestionCombo("cboOdkud", PlaceLength);
    via_ = new SuggestionCombo("cboPres", PlaceLength);
    to_ = new SuggestionCombo("cboKam", PlaceLength);
    // An edited place makes the found driving time wrong, so it is dropped at once.
    for (SuggestionCombo* place : {from_, via_, to_})
        connect(place, &SuggestionCombo::edited, this, &TfmNaklady::forgetRoute);

    lookUp_ = MakeButton("btZjistitTrasu", LookUpCaption, icons::Route);
    lookUp_->setToolTip(lng::Hints("CalcRouteDistanceTime", "Vypočítat vzdálenost a dobu jízdy podle mapy"));
    QPushButton* maps = MakeButton("btMapy", lng::Buttons("btnTCOnMapShort", "Na mapě").text() + "…", RouteMapIcon);
    QAction* directions = MakeAction(
        this, "miGoogleMaps", lng::Dialogs("dlgTCOpenGoogleMaps", "Otevřít v Google Maps (trasa)"), RouteMapIcon);
    maps->setMenu(Make<QMenu>("pmMapy", maps));
    maps->menu()->addAction(directions);
    QToolButton* swap = MakeToolButton("btProhodit", SwapIcon, lng::Hints("SwapFromTo", "Prohodit Odkud a Kam"));
    connect(lookUp_, &QPushButton::clicked, this, &TfmNaklady::btZjistitTrasuClick);
    connect(directions, &QAction::triggered, this, &TfmNaklady::miGoogleMapsClick);
    connect(swap, &QToolButton::clicked, this, &TfmNaklady::btProhoditClick);

    auto* group = Make<QGroupBox>("gbTrasa", lng::Dialogs("dlgTCRouteGroup", "Trasa a vzdálenost"));
    auto* form = new QFormLayout(group);
    AddField(form, lng::Dialogs("dlgRBEFrom", "Odkud:"), from_);
    AddField(form, lng::Dialogs("dlgRBEOver", "Přes:"), via_);
    AddField(form, lng::Dialogs("dlgRBETo", "Kam:"), to_);
    form->addRow(QString(), Beside({lookUp_, maps, nullptr, swap}));
    return group;
}

QWidget* TfmNaklady::makeParametersGroup() {
    distance_ = MakeDecimalSpin("seVzdalenost", 1, 99999, 5);
    roundTrip_ = Make<QCheckBox>("chkZpet", WithUnit(lng::Other("ReturnTrip", "Zpáteční cesta"),
                                                     lng::Dialogs("dlgTCRoundTripHint", "tam i zpět")));
    rides_ = MakeCountSpin("seJizdy", 999);
    passengers_ = MakeCountSpin("seCestujici", 99);
    consumption_ = MakeDecimalSpin("seSpotreba", 2, 99, 0.1, 6.5);
    // Prices per litre have three decimals in some countries, as the stored ones do.
    fuelPrice_ = MakeDecimalSpin("seCenaPaliva", UnitPriceDecimals, 999, 0.5, 36.9);
    otherCosts_ = MakeDecimalSpin("seDalsiNaklady", 2, 999999, 10);

    // Connected after all the start values are set: updateSummary() reads every field and writes
    // to summary_, which addSummary() makes only later. A signal during this method would meet
    // missing widgets.
    connect(distance_, &QDoubleSpinBox::valueChanged, this, [this](double distance) {
        // The box repeats its value when the focus leaves it.
        if (distance != routeDistance_)
            routeMinutes_ = 0;
        updateSummary();
    });
    connect(roundTrip_, &QCheckBox::toggled, this, &TfmNaklady::updateSummary);
    for (QSpinBox* count : {rides_, passengers_})
        connect(count, &QSpinBox::valueChanged, this, &TfmNaklady::updateSummary);
    for (QDoubleSpinBox* amount : {consumption_, fuelPrice_, otherCosts_})
        connect(amount, &QDoubleSpinBox::valueChanged, this, &TfmNaklady::updateSummary);

    auto* group = Make<QGroupBox>("gbParametry", lng::Dialogs("dlgTCParamsGroup", "Parametry jízdy a vozidla"));
    auto* columns = new QHBoxLayout(group);
    auto* trip = new QFormLayout;
    auto* costs = new QFormLayout;
    columns->addLayout(trip, 1);
    columns->addSpacing(12);
    columns->addLayout(costs, 1);
    AddField(trip, WithUnit(lng::Other("Distance", "Vzdálenost"), DistanceUnit()), distance_);
    AddField(trip, lng::Dialogs("dlgTCNumberOfRides", "Počet jízd:"), rides_);
    AddField(trip, lng::Dialogs("dlgTCNumberOfPassengers", "Počet cestujících:"), passengers_);
    trip->addRow(roundTrip_);
    AddField(costs, WithUnit(lng::Other("Consumption", "Spotřeba"), ConsumptionUnitLabel()), consumption_);
    AddField(costs, WithUnit(lng::Dialogs("dlgTCFuelPriceLabel", "Cena paliva"), CurrencySymbol() + '/' + VolumeUnit()),
             fuelPrice_);
    AddField(costs, WithUnit(lng::Dialogs("dlgTCOtherCostsShort", "Mýtné / další"), CurrencySymbol()), otherCosts_);
    return group;
}

QWidget* TfmNaklady::makeQuickFillGroup() {
    QPushButton* load =
        MakeButton("btNacistZVozidla",
                   lng::Buttons("btnTCLoadFromVehicle", "Načíst spotřebu a cenu z vybraného vozidla"), icons::Refresh);
    // The same id decides about the load in the constructor, so loadFromVehicle() does not run
    // without a vehicle.
    load->setEnabled(vehicleId_ > 0);
    connect(load, &QPushButton::clicked, this, [this] { loadFromVehicle(true); });

    auto* group = Make<QGroupBox>("gbRychleAkce", lng::Dialogs("dlgTCQuickFillGroup", "Rychlé předvyplnění"));
    (new QHBoxLayout(group))->addWidget(load);
    return group;
}

void TfmNaklady::addSummary() {
    QLabel* caption = MakeLabel(lng::Dialogs("dlgTCSummaryResult", "Výsledek a rozpad ceny:"), "lblSouhrn");
    SetBold(caption);
    summary_ = Make<TextView>("memSouhrn");
    // Tab moves on to the next control instead of being caught in the text.
    summary_->setTabChangesFocus(true);
    // A fixed-width font keeps text that is aligned with spaces in its columns; the size follows
    // the dialog's font, as the system's fixed font may differ.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(this->font().pointSizeF());
    summary_->setFont(font);
    content()->addWidget(caption);
    content()->addWidget(summary_, 1);

    // Room for the longest summary and its footer, where the screen has it.
    const QFontMetrics metrics(font);
    // The smallest view holds about 66 characters by 7 lines. The dialog opens with 11 lines more,
    // but no higher than nine tenths of the free screen height.
    summary_->setMinimumSize(metrics.averageCharWidth() * 66, metrics.lineSpacing() * 7);
    const int height = minimumSizeHint().height() + metrics.lineSpacing() * 11;
    resize(metrics.averageCharWidth() * 88, std::min(height, screen()->availableGeometry().height() * 9 / 10));
}

void TfmNaklady::addButtons() {
    // ActionRole leaves the dialog open after a click, so the user can copy, save and go on
    // calculating.
    const auto add = [this](QPushButton* button, void (TfmNaklady::*handler)()) {
        buttons()->addButton(button, QDialogButtonBox::ActionRole);
        connect(button, &QPushButton::clicked, this, handler);
    };
    add(MakeButton("btKopirovat", lng::Buttons("btnTCCopyToClipboard", "Kopírovat do schránky"), icons::Copy),
        &TfmNaklady::btKopirovatClick);
    add(MakeButton("btUlozit", lng::Buttons("btnTCSaveToFile", "Uložit do souboru…"), icons::Save),
        &TfmNaklady::btUlozitClick);
    add(MakeButton("btVymazat", lng::Buttons("Clear", "Vyčistit"), icons::Clear), &TfmNaklady::btVymazatClick);
    addClose();
}

bool TfmNaklady::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return Dialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // The combo boxes in this dialog are the three places. While one has the focus, Copy is left
    // to it and takes the selected text; with the focus elsewhere, Copy takes the whole summary.
    const bool inPlace = qobject_cast<QComboBox*>(focusWidget());
    // Enter in a place looks up the route instead of pressing a default button. Since all children
    // share this filter, the comparison makes sure that the key is handled for the focused box
    // alone.
    if (inPlace && watched == focusWidget() && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter))
        btZjistitTrasuClick();
    else if (!inPlace && key.matches(QKeySequence::Copy))
        btKopirovatClick();
    else
        return false;
    // Stops the key here, so that the control or the dialog does not act on it a second time.
    return true;
}

void TfmNaklady::fillPlaceLists() {
    // This runs from the constructor, before the dialog is on the screen, so a message about a
    // failure belongs to the parent window.
    RunGuarded(parentWidget(), lng::Dialogs("CantObtainData"), [this] {
        const KnownPlaces places = db::Read(db_, LoadKnownPlaces);
        from_->setSuggestions(places.from);
        via_->setSuggestions(places.via);
        to_->setSuggestions(places.to);
    });
}

void TfmNaklady::loadFromVehicle(bool withMessages) {
    // There are two ways to get nothing: the read throws, or it finds no figures for the vehicle.
    // Both return before any field is touched.
    std::optional<VehicleFuelFigures> figures;
    try {
        figures = db::Read(db_, LoadVehicleFuelFigures, vehicleId_);
    } catch (const Error& error) {
        if (withMessages)
            ShowErrorMessage(this, lng::Dialogs("CantObtainData").text() + '\n' + error.message());
        return;
    }
    if (!figures) {
        if (withMessages)
            ShowWarning(this, lng::Dialogs("CantFindData", "Údaje se nepodařilo najít."));
        return;
    }
    // Taken even when both figures below are missing, as the summary and the suggested file name
    // use it.
    vehicleName_ = figures->name;
    // Zero means there is no usable figure, so the box keeps what it has, such as the preset 6.5;
    // the price below is treated alike.
    if (figures->consumption > 0)
        consumption_->setValue(figures->consumption);
    if (figures->fuelPrice > 0)
        fuelPrice_->setValue(figures->fuelPrice);
    // A box sends no signal when its value stays the same, so a new name alone would not reach the
    // summary.
    updateSummary();
}

void TfmNaklady::updateSummary() {
    summary_->setPlainText(TripCostSummary({
        .vehicleName = vehicleName_,
        .from = from_->value(),
        .via = via_->value(),
        .to = to_->value(),
        .distance = distance_->value(),
        .routeMinutes = routeMinutes_,
        .roundTrip = roundTrip_->isChecked(),
        .rides = rides_->value(),
        .passengers = passengers_->value(),
        .consumption = consumption_->value(),
        .fuelPrice = fuelPrice_->value(),
        .otherCosts = otherCosts_->value(),
    }));
}

void TfmNaklady::forgetRoute() {
    // The distance stays as it is: the user may have typed it, and the cost can be worked out
    // without a driving time.
    routeMinutes_ = 0;
    updateSummary();
}

bool TfmNaklady::checkPlaces() {
    // Refused() deals with the user, so callers just stop on false. The lookup and the map share
    // this test and accept the same routes.
    return !Refused(this, CheckRouteEnds(from_->value(), to_->value()));
}

void TfmNaklady::btZjistitTrasuClick() {
    if (!checkPlaces())
        return;
    // Disabling the button moves the focus away if the button has it, so the focused widget is
    // noted first. The QPointer becomes null if that widget is deleted in the meantime.
    const QPointer<QWidget> focused = focusWidget();
    lookUp_->setEnabled(false);
    lookUp_->setText(lng::Dialogs("dlgTCCalculatingRoute", "Zjišťuji trasu…"));
    const RouteResult result =
        WithWaitCursor([&] { return LookupRouteVia(db_, from_->value(), via_->value(), to_->value()); });
    // The button is restored before the result is examined, so the early returns for a cancelled
    // or failed lookup leave it usable.
    lookUp_->setText(LookUpCaption);
    lookUp_->setEnabled(true);
    if (focused)
        focused->setFocus();

    // Tested before the failure, so a lookup the user cancelled ends without an error message.
    if (result.cancelled)
        return;
    if (!result)
        return ShowErrorMessage(this, RouteFailureText(result.error));
    // Must come before the minutes are set: a changed distance runs the valueChanged handler,
    // which sets them to zero. The factor turns kilometres into the unit of the field.
    distance_->setValue(result.route.km * DistanceFactor());
    // Read back from the box, which rounds to one decimal: 12.34 is kept as 12.3. Compared with
    // the unrounded number, a repeated value would look like an edit and drop the driving time.
    routeDistance_ = distance_->value();
    routeMinutes_ = result.route.minutes;
    // The update caused by setValue() ran without the new minutes, and an unchanged distance
    // caused none.
    updateSummary();
}

void TfmNaklady::btProhoditClick() {
    // Kept aside because the next line overwrites the start.
    const QString start = from_->value();
    from_->setValue(to_->value());
    to_->setValue(start);
    updateSummary();
}

void TfmNaklady::miGoogleMapsClick() {
    // Incomplete places are reported first; the map setting is asked for only when there is a
    // route to open.
    if (checkPlaces() && RequireSetting(this, settings::MapService))
        OpenWebPage(this, MapDirectionsUrl(from_->value(), via_->value(), to_->value()));
}

void TfmNaklady::btKopirovatClick() {
    // Word joiners are invisible characters that prevent a line break; they serve the display and
    // would only get in the way in other programs.
    QGuiApplication::clipboard()->setText(WithoutWordJoiners(summary_->toPlainText()));
    ShowInformation(this, lng::Dialogs("dlgTCCopiedToClipboard", "Souhrn výpočtu byl zkopírován do schránky."));
}

void TfmNaklady::btUlozitClick() {
    const QStringList filters{FileFilter(lng::Dialogs("dlgICSVTextFiles", "Textové soubory"), "*.txt"),
                              AllFilesFilter()};
    const QString path = ChooseFileToSave(this, windowTitle(), filters, ExportDir() + TripCostFileName(vehicleName_));
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    RunGuarded(this, lng::Dialogs("CantCreateFile"), [&] {
        QString summary = WithoutWordJoiners(summary_->toPlainText());
        // The line feed is added before the replacement, so the last line gets the same Windows
        // ending as the others.
        report::SaveExportFile(path, summary.append('\n').replace("\n", "\r\n").toUtf8());
        // Inside the guarded block and after the write, so an exception from saving skips the
        // message of success.
        ShowInformation(this, lng::Dialogs("dlgTCFileCreatedSaved",
                                           "Soubor byl vyexportován a uložen do přednastaveného adresáře."));
    });
}

void TfmNaklady::btVymazatClick() {
    // Only what belongs to the trip is cleared; consumption, fuel price and vehicle name stay for
    // the next calculation.
    for (SuggestionCombo* place : {from_, via_, to_})
        place->setValue({});
    distance_->setValue(0);
    roundTrip_->setChecked(false);
    rides_->setValue(1);
    passengers_->setValue(1);
    otherCosts_->setValue(0);
    // Called outright, because a distance that was already 0 sends no signal and would leave the
    // driving time and the old places in the summary.
    forgetRoute();
    from_->setFocus();
}

} // namespace karvon
