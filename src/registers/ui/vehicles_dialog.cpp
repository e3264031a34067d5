/*
 * Runs the modal window in which vehicles are listed, edited, saved and deleted. ListEditorDialog
 * drives it through the overridden methods, which load the list, fill or clear the form, and save
 * or delete an entry. Most values travel through texts_, a table that ties each text field to a
 * member of VehicleForm, so showForm and readForm handle them in one loop; combos, dates, check
 * box and documents are handled one by one. The fields hold plain text until CheckVehicleForm
 * judges it on saving.
 */
#include "foundation/common/clock.h"
#include "foundation/common/units.h"
#include "registers/ui/register_windows.h"
#include "registers/vehicles.h"
#include "report/captions.h"
#include "ui/cautious_prompts.h"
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

// The name must stay first, as the window sorts by column 0. A year of 0 means none is known and
// shows as blank, while 2015 shows as "2015".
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
    // Foreign characters go first, then both kinds of decimal mark become the one in use. With a
    // comma as the separator, "6.5 / 8.1 l" turns into "6,5/8,1".
    return text.remove(other).replace(separator, DecimalSeparator());
}

class TfmVozidla : public ListEditorDialog {
public:
    TfmVozidla(QWidget* parent, db::Connection& db);

private:
    // Ties a field to the form member that it shows and fills.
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
    void selectFirstEntries();
    void computeReserve();
    void cbVyrazenoClick(bool decommissioned);
    void markField(const QString& name);
    void showForm(int id, const VehicleForm& form);
    VehicleForm readForm() const;

    // An id of 0 stands for no selected vehicle, the same value that clearEditor uses for a new
    // one.
    int selectedId() const override { return lvVozidla_->current() ? lvVozidla_->current()->id : 0; }
    void loadList() override;
    void clearEditor() override;
    void loadEntry(int id) override;
    bool saveEntry(int id) override;
    bool deleteEntry(int id) override;

    db::Connection& db_;
    // Must be declared before the fields below: members are initialised in this order, and bind()
    // already adds to this vector while they are being created.
    std::vector<TextBinding> texts_;
    RecordGrid<VehicleSummary>* lvVozidla_ = Make<RecordGrid<VehicleSummary>>("lvVozidla", VehicleColumns());
    QCheckBox* cbJenAktivni_ = Make<QCheckBox>("cbJenAktivni", lng::Dialogs("dlgVMOnlyActive").text());
    TextField* ledNazev_ = bind(new TextField("ledNazev", 50), &VehicleForm::name);
    TextField* ledNadrz_ = bindNumber("ledNadrz", 4, &VehicleForm::tankVolume);
    TextField* ledRezerva_ = bind(new AmountField("ledRezerva", 5), &VehicleForm::reserve);
    LookupCombo* cobTyp_ = new LookupCombo("cobTyp");
    LookupCombo* cobPalivo_ = new LookupCombo("cobPalivo");
    LookupCombo* cobMajitel_ = new LookupCombo("cobMajitel");
    DateField* dtpKoupeno_ = new DateField("dtpKoupeno");
    QCheckBox* cbVyrazeno_ = Make<QCheckBox>("cbVyrazeno", lng::Dialogs("dlgVMDecommissioned").text());
    DateField* dtpDatumVyrazeni_ = new DateField("dtpDatumVyrazeni");
    // Null until ownershipForm has run. cbVyrazenoClick uses it without a check, so the forms have
    // to be built before showForm is called.
    QLabel* lblDatumVyrazeni_ = nullptr;
    OptionalDateField* dtpDatumUzaverky_ = new OptionalDateField("dtpDatumUzaverky", "cbUzaverka");
    DocumentSlots* documents_ = new DocumentSlots(db_, VehicleDocuments);
};

TfmVozidla::TfmVozidla(QWidget* parent, db::Connection& db)
    : ListEditorDialog(parent, lng::Dialogs("dlgVMCaption")), db_(db) {
    cbJenAktivni_->setChecked(true);
    content()->addWidget(cbJenAktivni_);
    lvVozidla_->setSort({0, Qt::AscendingOrder});

    auto* forms = new QHBoxLayout;
    forms->setSpacing(18);
    // Building the forms also binds the fields that are no members, such as plate and VIN, so
    // texts_ is complete only after this loop.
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
        ledNazev_->setFocus();
    });
    connect(cbJenAktivni_, &QCheckBox::clicked, this, [this] { reloadList(); });

    // The combos need their items before a vehicle is shown, because loadEntry merely selects by
    // id among them.
    loadChoices();
    setUp(lvVozidla_, editor, {.remove = lng::Dialogs("dlgVMCantDelVehicle")}, {clear});
    resize(1000, 680);
}

QFormLayout* TfmVozidla::identityForm() {
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgVMVehicleName"), ledNazev_);
    AddField(form, lng::Dialogs("dlgVMRegNumber"), bind(new TextField("ledSPZ", 10), &VehicleForm::plate));
    AddField(form, lng::Dialogs("dlgVMVehicleType"), cobTyp_);
    AddField(form, lng::Dialogs("dlgVMModelYear"), bindNumber("ledVyrobeno", 4, &VehicleForm::modelYear));
    AddField(form, lng::Dialogs("dlgVMVIN"), bind(new TextField("ledVIN", 17), &VehicleForm::vin));
    AddField(form, lng::Dialogs("dlgVMOwner"), cobMajitel_);
    AddField(form, lng::Dialogs("dlgVMFuelCard"), bind(new TextField("ledPalivovaKarta", 32), &VehicleForm::fuelCard));
    return form;
}

QFormLayout* TfmVozidla::engineForm() {
    TextField* consumption = bindNumber("ledSpotreba", 20, &VehicleForm::consumption);
    consumption->setFilter(KeepConsumption);
    QToolButton* compute = MakeToolButton("btRezerva", CalculateIcon, lng::Hints("ComputeReserveTank"));
    connect(compute, &QToolButton::clicked, this, [this] { computeReserve(); });
    // Leaving the tank field passes the present reserve along with the volume, whereas the
    // calculator button works from the volume alone and overwrites the reserve.
    connect(ledNadrz_, &QLineEdit::editingFinished, this,
            [this] { ledRezerva_->setValue(ReserveOrDefault(ledRezerva_->value(), ledNadrz_->value())); });

    // These figures are read as litres everywhere, whatever unit the lists show.
    const QString consumptionUnit = MetricUnits() ? ConsumptionUnitLabel() : "l/100 km";
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgVMFuel"), cobPalivo_);
    AddField(form, lng::Dialogs("dlgVMCubature"),
             bindNumber("edMotorizace", NoLengthLimit, &VehicleForm::engineCapacity));
    AddField(form, report::WithUnit(lng::Dialogs("dlgVMTankVolume"), LitreUnit()), ledNadrz_);
    AddField(form, report::WithUnit(lng::Dialogs("dlgVMReserveTankVolume"), LitreUnit()), ledRezerva_, {compute});
    AddField(form, report::WithUnit(lng::Dialogs("dlgVMConsumption"), consumptionUnit), consumption);
    AddField(form, lng::Dialogs("dlgVMWinterSurcharge"),
             bind(new AmountField("ledZimniPriplatek", 5), &VehicleForm::winterSurcharge));
    return form;
}

QFormLayout* TfmVozidla::ownershipForm() {
    auto* form = new QFormLayout;
    AddField(form, lng::Dialogs("dlgVMDateOfBuy"), dtpKoupeno_);
    AddField(form, lng::Dialogs("dlgVMPrice"), bindNumber("ledCena", 10, &VehicleForm::price));
    AddField(form, lng::Dialogs("dlgVMOdometer"), bindNumber("ledTachometr", 7, &VehicleForm::odometer));
    AddField(form, lng::Dialogs("dlgVMPeriodLockUntil"), dtpDatumUzaverky_);
    form->addRow(nullptr, cbVyrazeno_);
    lblDatumVyrazeni_ = AddField(form, lng::Dialogs("dlgVMDecommissionDate"), dtpDatumVyrazeni_);
    dtpDatumUzaverky_->setToolTip(HintText(lng::Hints("VehiclePeriodLockHint")));
    // The clicked signal comes only from the user, so showForm has to call the handler itself
    // after it sets the box.
    connect(cbVyrazeno_, &QCheckBox::clicked, this, &TfmVozidla::cbVyrazenoClick);
    return form;
}

// Registers the field and returns it, so a call can stand in an initialiser or inside AddField. A
// text field that is not bound would be neither filled nor saved.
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
    // One transaction covers the three lists. If one read throws, the later combos get no items,
    // and the failure is reported over the parent because this window is not shown yet.
    RunGuarded(parentWidget(), lng::Dialogs("CantObtainData"), [this] {
        db::Transaction tx(db_);
        cobTyp_->setItems(LoadCodeItems(tx, codes::VehicleTypes));
        cobPalivo_->setItems(LoadCodeItems(tx, codes::FuelKinds));
        cobMajitel_->setItems(LoadCodeItems(tx, codes::Owners));
    });
    selectFirstEntries();
}

void TfmVozidla::selectFirstEntries() {
    // Asking for its own current id keeps a choice that is listed, and moves a combo without one
    // to its first entry.
    for (LookupCombo* combo : {cobTyp_, cobPalivo_, cobMajitel_})
        combo->selectIdOrFirst(combo->currentId());
}

void TfmVozidla::computeReserve() {
    // Without a usable tank volume the reserve is left as it was, and the problem names the tank
    // field.
    if (const auto reserve = ReserveForTank(ledNadrz_->value()))
        ledRezerva_->setValue(*reserve);
    else
        ShowProblem(this, {lng::Dialogs("dlgVMTankIsntNumber"), "ledNadrz", Severity::Error});
}

void TfmVozidla::cbVyrazenoClick(bool decommissioned) {
    lblDatumVyrazeni_->setEnabled(decommissioned);
    dtpDatumVyrazeni_->setEnabled(decommissioned);
    // Ticking the box proposes today, and clearing it removes the date, so a vehicle in use
    // carries no date from an earlier tick.
    dtpDatumVyrazeni_->setValue(decommissioned ? Today() : QDate());
}

void TfmVozidla::markField(const QString& name) {
    // A label is matched through its buddy, the field it belongs to, and labels without one are
    // left alone. Every call also resets the others, so at most the named field stands out, and an
    // empty name clears all marks.
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label->buddy())
            SetBold(label, !name.isEmpty() && label->buddy()->objectName() == name);
    }
}

// Leaves the three combos alone: loadEntry sets them afterwards, and for a new vehicle they keep
// their last choice.
void TfmVozidla::showForm(int id, const VehicleForm& form) {
    for (const auto& [field, text] : texts_)
        field->setValue(form.*text);
    dtpKoupeno_->setValue(form.purchasedOn);
    cbVyrazeno_->setChecked(form.decommissioned);
    // Has to come before the stored date is set, since it enables the date field but also puts
    // today or no date into it.
    cbVyrazenoClick(form.decommissioned);
    dtpDatumVyrazeni_->setValue(form.decommissionedOn);
    dtpDatumUzaverky_->setValue(form.closedUntil);
    documents_->setValue(id, form.documents);
    markField({});
}

VehicleForm TfmVozidla::readForm() const {
    VehicleForm form;
    for (const auto& [field, text] : texts_)
        form.*text = field->value();
    form.purchasedOn = dtpKoupeno_->value();
    form.typeId = cobTyp_->currentId();
    form.fuelId = cobPalivo_->currentId();
    form.ownerId = cobMajitel_->currentId();
    form.decommissioned = cbVyrazeno_->isChecked();
    form.decommissionedOn = dtpDatumVyrazeni_->value();
    form.closedUntil = dtpDatumUzaverky_->value();
    form.documents = documents_->value();
    return form;
}

void TfmVozidla::loadList() {
    auto vehicles = db::Read(db_, LoadVehicleSummaries);
    // All vehicles are read and the decommissioned ones dropped here, so ticking or clearing the
    // box needs a new read through reloadList.
    if (cbJenAktivni_->isChecked())
        std::erase_if(vehicles, std::mem_fn(&VehicleSummary::decommissioned));
    lvVozidla_->setRows(std::move(vehicles));
}

void TfmVozidla::clearEditor() {
    // A new vehicle has id 0 and starts with today as its purchase date; the other members keep
    // the defaults of VehicleForm.
    showForm(0, {.purchasedOn = Today()});
}

void TfmVozidla::loadEntry(int id) {
    // There is no guard here, so a failed read leaves this method before any field has been
    // touched.
    const VehicleForm form = db::Read(db_, LoadVehicleForm, id);
    showForm(id, form);
    cobTyp_->selectId(form.typeId);
    cobPalivo_->selectId(form.fuelId);
    cobMajitel_->selectId(form.ownerId);
    ledNazev_->setFocus();
}

bool TfmVozidla::saveEntry(int id) {
    const auto problem = CheckVehicleForm(readForm());
    // Runs on success too, so the mark left by an earlier attempt disappears once the form is in
    // order.
    markField(problem ? problem->field : QString());
    if (problem) {
        ShowProblem(this, *problem);
        return false;
    }
    // Settles the combos only after the check has passed. The form is then read a second time
    // below, because the first reading may lack the ids chosen here.
    selectFirstEntries();
    // Stays up until the end of the method, and so covers the write, also when that throws.
    const WaitNotice notice(this, lng::Dialogs("SavingData"));
    db::Write(db_, SaveVehicle, id, readForm());
    return true;
}

bool TfmVozidla::deleteEntry(int id) {
    // Returning false tells the base class that nothing was deleted.
    if (!AskYesNo(this, lng::Dialogs("dlgVMConfirmVehicleDel"), lng::Dialogs("dlgVMVehicleDelQuestion")))
        return false;
    // Created after the question, so the notice about saving does not appear while the user is
    // still deciding.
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
