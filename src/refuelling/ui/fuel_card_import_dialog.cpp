/*
 * Shows fuel card or plain CSV rows in a grid, lets the user match them to vehicles and correct
 * odometer readings, and then imports the checked ones. The rows live in importer_; the grid, the
 * summary and the controls only reflect them, so each change goes to the importer first and the
 * display is refreshed afterwards. The vehicle list is filled after loading, and the columns are
 * built again after parsing because some depend on the rows. The source decides the title, whether
 * cards are saved by default and whether the chosen vehicle is applied to unmatched rows.
 */
#include "refuelling/ui/fuel_card_import_dialog.h"

#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "foundation/vehicle_rules/odometer.h"
#include "report/captions.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/prompts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace karvon {
namespace {

using report::WithUnit;

// Shared by the grid and the odometer prompt, so a row is named by the same date in both.
QString DateText(const TFuelImportRow& row) {
    return OrDashes(FormatDate(row.date));
}

// The separator appears only when both parts exist: card 7001 with plate ABC 123 gives "7001 / ABC
// 123", while a card alone gives "7001".
QString CardAndPlate(const TFuelImportRow& row) {
    const bool both = !row.cardNumber.isEmpty() && !row.plate.isEmpty();
    return row.cardNumber + (both ? " / " : "") + row.plate;
}

// The station is added only when it says more than the city: "BRNO" in "Brno" is shown once, since
// the comparison ignores case.
QString CityAndStation(const TFuelImportRow& row) {
    const bool differ = !row.station.isEmpty() && row.station.compare(row.city, Qt::CaseInsensitive) != 0;
    return differ ? row.city + " (" + row.station + ')' : row.city;
}

// Stays blank for rows without a foreign amount. A rate that is not above 0 is left out instead of
// being shown as zero.
QString ForeignPriceText(const TFuelImportRow& row) {
    if (row.foreignAmount <= 0)
        return {};
    // Trimming removes the space left at the end when the row names no currency.
    const QString amount = (FormatAmount(row.foreignAmount) + ' ' + row.currency).trimmed();
    return row.exchangeRate > 0 ? amount + " (" + FormatTrimmed(row.exchangeRate, 4) + ')' : amount;
}

/// The reading typed for a row; nothing when cancelled or when it is no number.
std::optional<int> AskOdometer(QWidget* parent, const TFuelImportRow& row, const QString& vehicleName) {
    // A local dialog with a single field. It lives on the stack, so the reading must be taken
    // before this function returns.
    struct Prompt : Dialog {
        Prompt(QWidget* parent, const QString& question) : Dialog(parent, lng::Dialogs("dlgFCISetOdometerTitle")) {
            QLabel* label = MakeLabel(MenuText(question));
            label->setBuddy(reading);
            content()->addWidget(label);
            content()->addWidget(reading);
            addOkCancel();
        }
        // Created by a member initialiser, so it exists before the constructor body uses it;
        // adding it to the layout hands it over to the dialog.
        DigitsField* reading = new DigitsField("edTachometr", OdometerDigits);
    } prompt(parent, lng::Dialogs("dlgFCISetOdometerPrompt").format(DateText(row), OrDashes(vehicleName)));
    // A known reading is offered and selected, so typing replaces it; an unknown one leaves the
    // field empty instead of showing a meaningless number.
    prompt.reading->setValue(IsKnownReading(row.odometer) ? std::optional(row.odometer) : std::nullopt);
    prompt.reading->selectAll();
    return RunModal(prompt) ? prompt.reading->optionalValue() : std::nullopt;
}

} // namespace

TfmFuelCardImport::TfmFuelCardImport(QWidget* parent, db::Connection& db, FuelImportSource source, int presetVehicleId)
    : ImportDialogOf(parent,
                     source == FuelImportSource::PlainCsv ? lng::MenuMain("ImportCSV") : lng::Dialogs("dlgFCICaption"),
                     db),
      db_(db), source_(source), presetVehicleId_(presetVehicleId) {
    using enum FuelCardField;
    // Gives the grid its columns before there are any rows; afterParse() sets them again once the
    // rows are known.
    setColumns(columns());
    // Activating a row in the grid does the same as the odometer button.
    connect(grid_, &GridView::recordActivated, this, &TfmFuelCardImport::btnUpravitTachoClick);
    // Pairs each importable field with the drop-down that maps it to a column of the file. The
    // assignment and option rows are built in the same call, which also creates the controls that
    // later methods use.
    buildFrame({{{Date, "cboMapDatum", lng::Other("ColDate")},
                 {Card, "cboMapKarta", lng::Dialogs("dlgVMFuelCard")},
                 {Plate, "cboMapSPZ", lng::Other("ColRegNumber")},
                 {Total, "cboMapCenaSDph", lng::Dialogs("dlgRefTotalPriceVat")},
                 {Net, "cboMapCenaBezDph", lng::Dialogs("dlgRefPriceNoVat")},
                 {VatRate, "cboMapSazbaDph", lng::Dialogs("dlgRefVatRate")},
                 {ForeignAmount, "cboMapCenaCizi", lng::Other("dlgTaxColForeignAmount")},
                 {Currency, "cboMapMena", lng::Other("dlgTaxColForeignCurrency")},
                 {ExchangeRate, "cboMapKurz", lng::Other("dlgTaxColExchangeRate")},
                 {Quantity, "cboMapLitry", lng::Other("ColVolume")},
                 {Product, "cboMapZbozi", lng::Dialogs("dlgFCIProductCol")},
                 {Odometer, "cboMapTachometr", lng::Other("ColOdometer")},
                 {City, "cboMapMesto", lng::Other("ColCity")},
                 {Station, "cboMapStanice", lng::Other("PetrolStation")}},
                buildAssignment(),
                buildOptions()});
}

// Visibility is settled when the list is built, from the VAT setting and from whether foreign rows
// exist, so the list has to be rebuilt when the rows change. Cell texts such as the vehicle name
// are instead asked from the importer for each row.
Columns<TFuelImportRow> TfmFuelCardImport::columns() const {
    return {
        statusColumn(),
        {lng::Other("ColDate"), 82, DateText},
        {lng::Dialogs("dlgFCIColCardPlate"), 115, CardAndPlate},
        {lng::Other("ColVehicle"), 115, [this](const Row& row) { return OrDashes(importer_.vehicleNameOf(row)); }},
        Column<Row>(lng::Dialogs("dlgFCIColCityStation"), 110, CityAndStation).stretching(),
        {WithUnit(lng::Other("ColVolume"), VolumeUnit()), 72, &Row::litres, FormatVolume},
        {WithUnit(lng::Other("ColPrice"), CurrencySymbol()), 85, &Row::totalPrice},
        Column<Row>(WithUnit(lng::Other("ColPriceNoVat"), CurrencySymbol()), 85, &Row::netPrice).visibleIf(VatPayer()),
        {lng::Other("ColOdometer"), 75, &Row::odometer,
         [](int reading) { return IsKnownReading(reading) ? FormatNumber(reading) : QString(); }},
        Column<Row>(lng::Other("dlgTaxColForeignCurrency"), 130, &Row::foreignAmount, ForeignPriceText)
            .visibleIf(importer_.hasForeignRows()),
    };
}

QLayout* TfmFuelCardImport::buildAssignment() {
    vehicle_ = new LookupCombo("cboVozidlo");
    vehicle_->setMinimumWidth(200);
    QLabel* label = MakeLabel(WithColon(lng::Dialogs("dlgFCIAssignVehicleLabel")));
    label->setBuddy(vehicle_);
    saveCard_ = Make<QCheckBox>("cbUlozitKartu", lng::Dialogs("dlgFCISaveCardToVehicle"));
    // Saving the card to the vehicle is preselected only for fuel card files; for plain CSV the
    // user has to ask for it.
    saveCard_->setChecked(source_ == FuelImportSource::FuelCard);
    assign_ = MakeButton("btnPriradit", lng::Dialogs("dlgFCIAssignBtn"), icons::Ok);
    setOdometer_ = MakeButton("btnUpravitTacho", lng::Dialogs("dlgFCISetOdometer"), icons::Edit);
    connect(assign_, &QPushButton::clicked, this, &TfmFuelCardImport::btnPriraditClick);
    connect(setOdometer_, &QPushButton::clicked, this, &TfmFuelCardImport::btnUpravitTachoClick);
    auto* line = new QHBoxLayout;
    line->addLayout(Beside({label, vehicle_, nullptr}));
    line->addLayout(Beside({saveCard_, assign_, nullptr, setOdometer_}), 1);
    // Lets the two halves of the line be placed one above the other when the width is short.
    stackWhenNarrow(line);
    return line;
}

QLayout* TfmFuelCardImport::buildOptions() {
    fullTank_ = Make<QCheckBox>("cbPlnaNadrz", lng::Dialogs("dlgFCIMarkFullTank"));
    // One choice for the whole import: importChecked() passes it on once for all checked rows, not
    // for each row.
    fullTank_->setChecked(true);
    return Beside({fullTank_});
}

// Relies on updateControls(), which enables the button only with a current row and a vehicle id
// above 0; neither is checked again here.
void TfmFuelCardImport::btnPriraditClick() {
    const int row = grid_->currentRow();
    const int vehicleId = vehicle_->currentId();
    // The card is stored in the database at once, independently of whether the rows are imported
    // later.
    if (saveCard_->isChecked()) {
        RunGuarded(this, lng::Dialogs("CantSaveData"),
                   [&] { db::Write(db_, SaveCardToVehicle, vehicleId, importer_.getRow(row).cardNumber); });
    }
    // Assignment goes by card, so it can reach more rows than the current one and is wrapped in
    // changeRows() rather than refreshing a single row.
    changeRows([&] { importer_.assignVehicleToCard(row, vehicleId); });
}

void TfmFuelCardImport::btnUpravitTachoClick() {
    const int row = grid_->currentRow();
    // Unlike the assign button, this slot is also reached from the grid, so it checks the row
    // itself.
    if (row < 0)
        return;
    // Cancelling and leaving the field empty both give nothing, so either keeps the row's reading
    // as it was.
    if (const auto odometer =
            AskOdometer(this, importer_.getRow(row), importer_.vehicleNameOf(importer_.getRow(row)))) {
        importer_.setOdometer(row, *odometer);
        // Only this row needs redrawing, because the summary does not include the odometer.
        grid_->replaceRow(row, row);
    }
}

QString TfmFuelCardImport::summary() const {
    // Both texts receive the same six arguments in the same order, so their placeholders have to
    // agree on the positions.
    const TextKey text = VatPayer() ? lng::Dialogs("dlgFCISummaryVat") : lng::Dialogs("dlgFCISummary");
    return text.format(importer_.checkedCount(), importer_.rowCount(), FormatVolume(importer_.checkedSum(&Row::litres)),
                       VolumeUnit(), FormatMoney(importer_.checkedSum(&Row::totalPrice)),
                       FormatMoney(importer_.checkedSum(&Row::netPrice)));
}

ImportCounts TfmFuelCardImport::importChecked() {
    return importer_.importChecked(fullTank_->isChecked(), source_);
}

// The vehicle list can be filled only now, as it comes from the loaded importer. The preset
// vehicle is selected afterwards because its entry has to exist first.
void TfmFuelCardImport::afterLoad() {
    LookupItems items;
    for (const TFuelVehicleInfo& vehicle : importer_.vehicles())
        items.push_back({vehicle.id, ImportVehicleCaption(vehicle.name, vehicle.plate)});
    vehicle_->setItems(items);
    vehicle_->selectIdOrFirst(presetVehicleId_);
}

void TfmFuelCardImport::afterParse() {
    // For plain CSV the selected vehicle is taken for rows that matched none. Fuel card rows stay
    // unmatched until the user assigns them.
    if (source_ == FuelImportSource::PlainCsv && vehicle_->currentId() > 0)
        importer_.assignVehicleToUnmatched(vehicle_->currentId());
    // Whether the foreign currency column is needed is known only after parsing.
    setColumns(columns());
}

// Setting the odometer needs just a current row, while assigning also needs a real vehicle;
// btnPriraditClick() depends on this.
void TfmFuelCardImport::updateControls() {
    setOdometer_->setEnabled(grid_->current());
    assign_->setEnabled(grid_->current() && vehicle_->currentId() > 0);
}

} // namespace karvon
