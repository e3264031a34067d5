/*
 * Sets up the import of expenses or incomes: the preview columns, the fields that can be mapped to
 * the file's columns, and two pickers that assign a vehicle and a category. Before parsing, the
 * pickers' choices go to the importer as defaults; afterwards the same pickers serve the two
 * assign buttons, which change rows already parsed. The importer holds the rows and their checked
 * state, and the summary, the buttons' state and the final change are read back from it.
 */
#include "finances/ui/import_dialog.h"

#include "finances/finance_texts.h"
#include "foundation/common/vat.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace karvon {

TfmFinanceCsvImport::TfmFinanceCsvImport(QWidget* parent, db::Connection& db, FinanceKind mode, int presetVehicleId)
    : ImportDialogOf(parent,
                     mode == FinanceKind::Expenses ? lng::Dialogs("dlgFinImpCaptionExp")
                                                   : lng::Dialogs("dlgFinImpCaptionInc"),
                     db, mode) {
    setColumns(columns());
    // The pickers come into being in buildAssignment and are null until then, so nothing that
    // leads to beforeParse or updateControls may run earlier.
    buildFrame({mappedFields(), buildAssignment(presetVehicleId)});
}

// Decides what the preview and the summary show, not what can be mapped: mappedFields offers the
// net price and the VAT rate for expenses even where this is false.
bool TfmFinanceCsvImport::showsVat() const {
    return importer_.mode() == FinanceKind::Expenses && VatPayer();
}

// The vehicle and category columns ask the importer for a name by row, so they capture the dialog
// and must not outlive it. A rate of 21 is shown as "21 %".
Columns<TFinanceImportRow> TfmFinanceCsvImport::columns() const {
    const auto percent = [](int rate) { return FormatText("%d %%", rate); };
    return {
        statusColumn(),
        {lng::Other("ColDate"), 85, &Row::date, [](QDate date) { return OrDashes(FormatDate(date)); }},
        {lng::Other("ColVehicle"), 140, [this](const Row& row) { return OrDashes(importer_.vehicleNameOf(row)); }},
        {lng::Other("ColCategory"), 130, [this](const Row& row) { return OrDashes(importer_.categoryNameOf(row)); }},
        Column<Row>(lng::Other("ColDescription"), 120, &Row::description).stretching(),
        {AmountCaption(), 95, &Row::gross},
        Column<Row>(NetAmountCaption(), 95, &Row::net).visibleIf(showsVat()),
        Column<Row>(lng::Dialogs("dlgRefVatRate"), 65, &Row::vatRate, percent).visibleIf(showsVat()),
    };
}

std::vector<ImportDialog::MappedField> TfmFinanceCsvImport::mappedFields() const {
    using enum FinanceField;
    const bool expenses = importer_.mode() == FinanceKind::Expenses;
    std::vector<MappedField> fields{
        {Date, "cboMapDatum", lng::Other("ColDate")},
        {Description, "cboMapPopis", lng::Other("ColDescription")},
        {Gross, "cboMapCenaSDph", expenses ? lng::Dialogs("dlgRefTotalPriceVat") : lng::Other("ColAmount")},
        {Net, "cboMapCenaBezDph", lng::Dialogs("dlgRefPriceNoVat")},
        {VatRate, "cboMapSazbaDph", lng::Dialogs("dlgRefVatRate")},
        {Category, "cboMapKategorie", lng::Other("ColCategory")},
        {Vehicle, "cboMapVozidlo", lng::Other("ColVehicle") + " / " + lng::Other("ColRegNumber")},
    };
    // Incomes have no VAT, so of the seven fields five remain, and the gross price is captioned as
    // a plain amount.
    if (!expenses)
        std::erase_if(fields, [](const MappedField& mapped) { return mapped.field == Net || mapped.field == VatRate; });
    return fields;
}

// The lists are copied from the importer once, when the dialog is built. Vehicles or categories
// added later do not appear in an open dialog.
QLayout* TfmFinanceCsvImport::buildAssignment(int presetVehicleId) {
    LookupItems vehicles;
    for (const TFinanceVehicleInfo& vehicle : importer_.vehicles())
        vehicles.push_back({vehicle.id, ImportVehicleCaption(vehicle.name, vehicle.plate)});
    vehicle_ = new LookupCombo("cboVozidlo");
    vehicle_->setItems(vehicles);
    vehicle_->selectIdOrFirst(presetVehicleId);

    LookupItems categories;
    for (const TFinanceCategoryInfo& category : importer_.categories())
        categories.push_back({category.id, category.name});
    category_ = new LookupCombo("cboKategorie");
    category_->setItems(categories);
    category_->setCurrentIndex(0);

    assignRow_ = MakeButton("btnPriradit", lng::Dialogs("dlgFinImpAssignRow"), icons::Ok);
    assignUnmatched_ = MakeButton("btnPriraditVsem", lng::Dialogs("dlgFinImpAssignUnmatched"));
    // Both buttons read the pickers at the click, so they use what is chosen then and not the
    // defaults that the rows were parsed with. The change runs inside changeRows, which gets it as
    // a function.
    connect(assignRow_, &QPushButton::clicked, this, [this] {
        changeRows([this] { importer_.assignRow(grid_->currentRow(), vehicle_->currentId(), category_->currentId()); });
    });
    connect(assignUnmatched_, &QPushButton::clicked, this, [this] {
        changeRows([this] { importer_.assignUnmatched(vehicle_->currentId(), category_->currentId()); });
    });

    QHBoxLayout* pickers = Beside({MakeCaption(lng::Other("ColVehicle"), vehicle_), vehicle_,
                                   MakeCaption(lng::Other("ColCategory"), category_), category_});
    pickers->setStretchFactor(vehicle_, 1);
    pickers->setStretchFactor(category_, 1);
    auto* line = new QHBoxLayout;
    line->addLayout(pickers, 1);
    line->addLayout(Beside({nullptr, assignRow_, assignUnmatched_}));
    stackWhenNarrow(line);
    return line;
}

// Either text is given the same four values in the same order: checked rows, all rows, the gross
// sum and the net sum of the checked ones. A change to the order has to be made in both texts.
QString TfmFinanceCsvImport::summary() const {
    const TextKey text = showsVat() ? lng::Dialogs("dlgFinImpSummaryVat") : lng::Dialogs("dlgFinImpSummary");
    return text.format(importer_.checkedCount(), importer_.rowCount(), FormatMoney(importer_.checkedSum(&Row::gross)),
                       FormatMoney(importer_.checkedSum(&Row::net)));
}

void TfmFinanceCsvImport::beforeParse() {
    importer_.defaultVehicleId = vehicle_->currentId();
    importer_.defaultCategoryId = category_->currentId();
}

// One filled picker is enough to allow an assignment, since a vehicle can be assigned without a
// category and the other way round. Assigning a single row also needs a current row in the grid.
void TfmFinanceCsvImport::updateControls() {
    const bool possible = importer_.rowCount() > 0 && (vehicle_->count() > 0 || category_->count() > 0);
    assignRow_->setEnabled(possible && grid_->current());
    assignUnmatched_->setEnabled(possible);
}

DataChange TfmFinanceCsvImport::change() const {
    const std::map<int, std::vector<int>>& imported = importer_.importedIds();
    // Details are given for expenses that fall under exactly one key of the map. With several
    // keys, or with incomes, the result is an empty DataChange; the same test keeps begin() from
    // being read on an empty map.
    if (importer_.mode() != FinanceKind::Expenses || imported.size() != 1)
        return {};
    return DataChange::expenses(imported.begin()->first, imported.begin()->second);
}

} // namespace karvon
