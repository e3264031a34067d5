#include "foundation/common/clock.h"
#include "foundation/common/units.h"
#include "registers/ui/register_windows.h"
#include "registers/vehicles.h"
#include "report/captions.h"
#include "ui/controls.h"
#include "ui/document_slots.h"
#include "ui/fields/date_fields.h"
#include "ui/fields/lookup_fields.h"
#include "ui/fields/text_fields.h"
#include "ui/grid/record_grid.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/list_editor_dialog.h"
#include "ui/prompts.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace karvon {
namespace {

constexpr IconName CalculateIcon{"accessories-calculator"};

Columns<VehicleSummary> VehicleColumns() {
    return {Column<VehicleSummary>(lng::Other("ColName"), 250, &VehicleSummary::name).stretching(),
            {lng::Other("ColRegNumber"), 150, &VehicleSummary::plate},
            {lng::Other("ColModelYear"), 150, &VehicleSummary::modelYear,
             [](int year) { return year > 0 ? QString::number(year) : QString(); }}};
}

/// Figures separated by "/", such as town, country and combined.
QString KeepConsumption(QString text) {
    static const QRegularExpression separator("[.,]");
    static const QRegularExpression other("[^0-9.,/]");
    return text.remove(other).replace(separator, DecimalSeparator());
}

class TfmVozidla : public ListEditorDialog {
public:
    TfmVozidla(QWidget* parent, db::Connection& db);

private:
    struct TextBinding {
        TextField* field;
        QString VehicleForm::*text;
    };

    QFormLayout* identityForm();
    QFormLayout* engineForm();
    QFormLayout* ownershipForm();
    TextField* bind(TextField* field, QString VehicleForm::*text);
    TextField* bindNumber(const char* name, int limit, QString VehicleForm::*text);
    void loadChoices();
    void SelectFirstEntries();
    void computeReserve();
    void cbVyrazenoClick(bool decommissioned);
    void markField(const QString& name);
    void showForm(int id, const VehicleForm& form);
    VehicleForm readForm() const;

    int selectedId() const override { return lvVozidla->current() ? lvVozidla->current()->id : 0; }
    void loadList() override;
    void clearEditor() override;
    void loadEntry(int id) override;
    bool saveEntry(int id) override;
    bool deleteEntry(int id) override;

    db::Connection& db_;
    std::vector<TextBinding> texts_;
    RecordGrid<VehicleSummary>* lvVozidla = Make<RecordGrid<VehicleSummary>>("lvVozidla", VehicleColumns());
    QCheckBox* cbJenAktivni = Make<QCheckBox>("cbJenAktivni", lng::Dialogs("dlgVMOnlyActive").text());
    TextField* ledNazev = bind(new TextField("ledNazev", 50), &VehicleForm::name);
    TextField* ledNadrz = bindNumber("ledNadrz", 4, &VehicleForm::tankVolume);
    TextField* ledRezerva = bind(new AmountField("ledRezerva", 5), &VehicleForm::reserve);
    LookupCombo* cobTyp = new LookupCombo("cobTyp");
    LookupCombo* cobPalivo = new LookupCombo("cobPalivo");
    LookupCombo* cobMajitel = new LookupCombo("cobMajitel");
    DateField* dtpKoupeno = new DateField("dtpKoupeno");
    QCheckBox* cbVyrazeno = Make<QCheckBox>("cbVyrazeno", lng::Dialogs("dlgVMDecommissioned").text());
    DateField* dtpDatumVyrazeni = new DateField("dtpDatumVyrazeni");
    QLabel* lblDatumVyrazeni = nullptr;
    OptionalDateField* dtpDatumUzaverky = new OptionalDateField("dtpDatumUzaverky", "cbUzaverka");
    DocumentSlots* documents_ = new DocumentSlots(db_, VehicleDocuments);
};

TfmVozidla::TfmVozidla(QWidget* parent, db::Connection& db)
    : ListEditorDialog(parent, lng::Dialogs("dlgVMCaption")), db_(db) {
    cbJenAktivni->setChecked(true);
    content()->addWidget(cbJenAktivni);
    lvVozidla->setSort({0, Qt::AscendingOrder});

    auto* forms = new QHBoxLayout;
    forms->setSpacing(18);
    for (QFormLayout* form : {identityForm(), engineForm(), ownershipForm()}) {
        form->setSpacing(6);
        forms->addLayout(form, 1);
    }
    stackWhenNarrow(forms);
    auto* editor = new QVBoxLayout;
    editor->addLayout(forms);
    editor->addWidget(documents_);

    QPushButton* clear = MakeButton("btVycistit", lng::Buttons("Clear"), icons::Clear);
    connect(clear, &QPushButton::clicked, this, [this] {
        startNewEntry();
        ledNazev->setFocus();
    });
    connect(cbJenAktivni, &QCheckBox::clicked, this, [this] { reloadList(); });

    loadChoices();
    setUp(lvVozidla, editor, {.remove = lng::Dialogs("dlgVMCantDelVehicle")}, {clear});
    resize(1000, 680);
}

QFormLayout* TfmVozidla::identityForm() {
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgVMVehicleName"), ledNazev);
    AddField(form, lng::Dialogs("dlgVMRegNumber"), bind(new TextField("ledSPZ", 10), &VehicleForm::plate));
    AddField(form, lng::Dialogs("dlgVMVehicleType"), cobTyp);
    AddField(form, lng::Dialogs("dlgVMModelYear"), bindNumber("ledVyrobeno", 4, &VehicleForm::modelYear));
    AddField(form, lng::Dialogs("dlgVMVIN"), bind(new TextField("ledVIN", 17), &VehicleForm::vin));
    AddField(form, lng::Dialogs("dlgVMOwner"), cobMajitel);
    AddField(form, lng::Dialogs("dlgVMFuelCard"), bind(new TextField("ledPalivovaKarta", 32), &VehicleForm::fuelCard));
    return form;
}

QFormLayout* TfmVozidla::engineForm() {
    TextField* consumption = bindNumber("ledSpotreba", 20, &VehicleForm::consumption);
    consumption->setFilter(KeepConsumption);
    QToolButton* compute = MakeToolButton("btRezerva", CalculateIcon, lng::Hints("ComputeReserveTank"));
    connect(compute, &QToolButton::clicked, this, [this] { computeReserve(); });
    connect(ledNadrz, &QLineEdit::editingFinished, this,
            [this] { ledRezerva->setValue(ReserveOrDefault(ledRezerva->value(), ledNadrz->value())); });

    // These figures are read as litres everywhere, whatever unit the lists show.
    const QString consumptionUnit = MetricUnits() ? ConsumptionUnitLabel() : "l/100 km";
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgVMFuel"), cobPalivo);
    AddField(form, lng::Dialogs("dlgVMCubature"),
             bindNumber("edMotorizace", NoLengthLimit, &VehicleForm::engineCapacity));
    AddField(form, report::WithUnit(lng::Dialogs("dlgVMTankVolume"), LitreUnit()), ledNadrz);
    AddField(form, report::WithUnit(lng::Dialogs("dlgVMReserveTankVolume"), LitreUnit()), ledRezerva, {compute});
    AddField(form, report::WithUnit(lng::Dialogs("dlgVMConsumption"), consumptionUnit), consumption);
    AddField(form, lng::Dialogs("dlgVMWinterSurcharge"),
             bind(new AmountField("ledZimniPriplatek", 5), &VehicleForm::winterSurcharge));
    return form;
}

QFormLayout* TfmVozidla::ownershipForm() {
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgVMDateOfBuy"), dtpKoupeno);
    AddField(form, lng::Dialogs("dlgVMPrice"), bindNumber("ledCena", 10, &VehicleForm::price));
    AddField(form, lng::Dialogs("dlgVMOdometer"), bindNumber("ledTachometr", 7, &VehicleForm::odometer));
    AddField(form, lng::Dialogs("dlgVMPeriodLockUntil"), dtpDatumUzaverky);
    form->addRow(nullptr, cbVyrazeno);
    lblDatumVyrazeni = AddField(form, lng::Dialogs("dlgVMDecommissionDate"), dtpDatumVyrazeni);
    dtpDatumUzaverky->setToolTip(HintText(lng::Hints("VehiclePeriodLockHint")));
    connect(cbVyrazeno, &QCheckBox::clicked, this, &TfmVozidla::cbVyrazenoClick);
    return form;
}

TextField* TfmVozidla::bind(TextField* field, QString VehicleForm::*text) {
    texts_.push_back({field, text});
    return field;
}

/// Takes any text, so that a pasted "12500.50" is refused on saving instead of turning into another number.
TextField* TfmVozidla::bindNumber(const char* name, int limit, QString VehicleForm::*text) {
    auto* field = new TextField(name, limit);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return bind(field, text);
}

void TfmVozidla::loadChoices() {
    RunGuarded(parentWidget(), lng::Dialogs("CantObtainData"), [this] {
        db::Transaction tx(db_);
        cobTyp->setItems(LoadCodeItems(tx, codes::VehicleTypes));
        cobPalivo->setItems(LoadCodeItems(tx, codes::FuelKinds));
        cobMajitel->setItems(LoadCodeItems(tx, codes::Owners));
    });
    SelectFirstEntries();
}

void TfmVozidla::SelectFirstEntries() {
    for (LookupCombo* combo : {cobTyp, cobPalivo, cobMajitel})
        combo->selectIdOrFirst(combo->currentId());
}

void TfmVozidla::computeReserve() {
    if (const auto reserve = ReserveForTank(ledNadrz->value()))
        ledRezerva->setValue(*reserve);
    else
        ShowProblem(this, {lng::Dialogs("dlgVMTankIsntNumber"), "ledNadrz", Severity::Error});
}

void TfmVozidla::cbVyrazenoClick(bool decommissioned) {
    lblDatumVyrazeni->setEnabled(decommissioned);
    dtpDatumVyrazeni->setEnabled(decommissioned);
    dtpDatumVyrazeni->setValue(decommissioned ? Today() : QDate());
}

void TfmVozidla::markField(const QString& name) {
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy())
            SetBold(label, !name.isEmpty() && label->buddy()->objectName() == name);
    }
}

void TfmVozidla::showForm(int id, const VehicleForm& form) {
    for (const auto& [field, text] : texts_)
        field->setValue(form.*text);
    dtpKoupeno->setValue(form.purchasedOn);
    cbVyrazeno->setChecked(form.decommissioned);
    cbVyrazenoClick(form.decommissioned);
    dtpDatumVyrazeni->setValue(form.decommissionedOn);
    dtpDatumUzaverky->setValue(form.closedUntil);
    documents_->setValue(id, form.documents);
    markField({});
}

VehicleForm TfmVozidla::readForm() const {
    VehicleForm form;
    for (const auto& [field, text] : texts_)
        form.*text = field->value();
    form.purchasedOn = dtpKoupeno->value();
    form.typeId = cobTyp->currentId();
    form.fuelId = cobPalivo->currentId();
    form.ownerId = cobMajitel->currentId();
    form.decommissioned = cbVyrazeno->isChecked();
    form.decommissionedOn = dtpDatumVyrazeni->value();
    form.closedUntil = dtpDatumUzaverky->value();
    form.documents = documents_->value();
    return form;
}

void TfmVozidla::loadList() {
    auto vehicles = db::Read(db_, LoadVehicleSummaries);
    if (cbJenAktivni->isChecked())
        std::erase_if(vehicles, std::mem_fn(&VehicleSummary::decommissioned));
    lvVozidla->setRows(std::move(vehicles));
}

void TfmVozidla::clearEditor() {
    showForm(0, {.purchasedOn = Today()});
}

void TfmVozidla::loadEntry(int id) {
    const VehicleForm form = db::Read(db_, LoadVehicleForm, id);
    showForm(id, form);
    cobTyp->selectId(form.typeId);
    cobPalivo->selectId(form.fuelId);
    cobMajitel->selectId(form.ownerId);
    ledNazev->setFocus();
}

bool TfmVozidla::saveEntry(int id) {
    const auto problem = CheckVehicleForm(readForm());
    markField(problem ? problem->field : QString());
    if (problem) {
        ShowProblem(this, *problem);
        return false;
    }
    SelectFirstEntries();
    const WaitNotice notice(this, lng::Dialogs("SavingData"));
    db::Write(db_, SaveVehicle, id, readForm());
    return true;
}

bool TfmVozidla::deleteEntry(int id) {
    if (!Confirm(this, lng::Dialogs("dlgVMVehicleDelQuestion"), lng::Dialogs("dlgVMConfirmVehicleDel")))
        return false;
    const WaitNotice notice(this, lng::Dialogs("SavingData"));
    db::Write(db_, DeleteVehicle, id);
    return true;
}

} // namespace

void ManageVehicles(QWidget* parent, db::Connection& db) {
    TfmVozidla window(parent, db);
    RunModal(window);
}

} // namespace karvon
