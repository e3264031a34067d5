/*
 * Builds the pages for vehicles, for colours and checks, and for VAT, mostly from the base page's
 * controls that load and save themselves. What does not fit those, such as the vehicle list, the
 * VAT rate and the self-employed mode, registers its own writer with onSave. The vehicle page also
 * hands its chosen vehicle to the dialog and lets it refresh the distance caption after a save.
 */
#include "shell/settings/simple_pages.h"

#include "foundation/common/settings/general.h"
#include "foundation/common/units.h"
#include "foundation/common/vat.h"
#include "trips/rates/travel_rates.h"
#include "ui/controls.h"
#include "ui/fields/lookup_fields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace karvon {

VehicleSettings::VehicleSettings(const std::vector<SelectedVehicle>& vehicles, int selectedId)
    : SettingsPage(lng::Settings("Vehicles")), vehicle_(new LookupCombo("cboVozidlo")) {
    LookupItems items;
    for (const SelectedVehicle& vehicle : vehicles)
        items.push_back({vehicle.id, vehicle.name});
    vehicle_->setItems(items);
    vehicle_->selectId(selectedId);
    onSave([this] {
        // Without a chosen vehicle, as with an empty list, the stored one is left alone.
        if (vehicleId() > 0)
            settings::SelectedVehicle.set(vehicleId());
    });

    QFormLayout* form = addSection(lng::Settings("VehicleSelection"));
    AddField(form, lng::Settings("CurrSetVehicle"), vehicle_);
    form->addRow(makeCheck("cbNaposledyPouziteVozidlo", lng::Settings("SetLastVehicleStartup"),
                           settings::StartWithLastVehicle, true));
    form->addRow(
        makeCheck("cbSPZvSeznamuVozidel", lng::Settings("LicencePlateInVehiclesList"), settings::PlatesInVehicleLists));

    form = addSection(lng::Settings("MaintInspFAKit"));
    form->addRow(MakeLabel(lng::Settings("AlertUpcomingEvents")));
    AddField(form, lng::Settings("Months"), makeNumber("edMesiceU", settings::DueHorizonMonths, {1, 12}, 1));
    // The caption is the distance unit itself, so the label is kept for showDistanceUnit to
    // rewrite.
    distanceLabel_ = AddField(form, DistanceUnit(), makeNumber("edKMU", settings::DueHorizonKm, {1, 2000}, 500));
    addHidden("cbUpozornitPriStartu", lng::Settings("AlertMeStartup"), settings::WarnAtStart, false);
    addDefaultsButton("btStandardVozidla");
}

int VehicleSettings::vehicleId() const {
    return vehicle_->currentId();
}

// Reads the unit in force, so it has to be called after a new one was stored.
void VehicleSettings::showDistanceUnit() {
    distanceLabel_->setText(MenuText(WithColon(DistanceUnit())));
}

OtherSettings::OtherSettings() : SettingsPage(lng::Settings("Other")) {
    // A widget can stand in only one place, so each row calls this for a tip of its own.
    const auto tip = [] { return MakeTip(lng::Settings("RMBDefaultColour")); };
    QFormLayout* form = addSection(lng::Settings("RideBookTree"));
    AddField(form, lng::Settings("FontColourYear"), makeColor("btBarvaRoku", settings::YearColor),
             {makeCheck("cbKJRokTucne", lng::Settings("Bold"), settings::YearBold, true), tip(), nullptr});
    AddField(form, lng::Settings("FontColourMonth"), makeColor("btBarvaMesice", settings::MonthColor),
             {makeCheck("cbKJMesicTucne", lng::Settings("Bold"), settings::MonthBold, true), tip(), nullptr});

    form = addSection(lng::MenuTools("Expenditures"));
    form->addRow(makeCheck("cbOdlisitOpakVydaje", lng::Settings("DifferRecurExpenditures"),
                           settings::MarkRecurringExpenses, false));
    AddField(form, lng::Settings("ColourInTreeview"), makeColor("btBarvaOpakVydaju", settings::RecurringExpenseColor));

    form = addSection(lng::MenuTools("Check"));
    form->addRow(makeCheck("cbVarovatMezeraTacho", lng::Settings("WarnTripOdoGap"), settings::WarnOdometerGap, true));
    // No default is passed for this number or for the reminder days below, so the defaults button
    // leaves both as they are.
    AddField(form, lng::Settings("PercDevSuspRefuelings"),
             makeNumber("edProcOdchylka", settings::SuspiciousDeviation, {1, 99}));
    AddField(form, lng::Settings("AlertUpcomingReminders"),
             makeNumber("edPripominkyDny", settings::ReminderDays, {1, 99}));
    addDefaultsButton("btStandardOstatni");
}

VatSettings::VatSettings() : SettingsPage(lng::Settings("VAT")) {
    QFormLayout* form = addSection(windowTitle());
    QCheckBox* payer = makeCheck("cbPlatceDPH", lng::Settings("VATPayer"), settings::VatPayer);
    form->addRow(payer);

    auto* rate = Make<QComboBox>("cboVychoziSazbaDPH");
    // The percentage is kept as the item's data as well, so that searching and saving do not
    // depend on the text or the position.
    for (const int percent : FillVatRateList(CurrentJurisdiction()))
        rate->addItem(QString::number(percent), percent);
    const int saved = DefaultVatRate();
    // A saved rate that the jurisdiction's list lacks is put on top. With 21 and 12 in the list
    // and 15 saved, the entries become 15, 21 and 12. Without this nothing would be selected, and
    // saving would store 0 in place of the user's rate.
    if (rate->findData(saved) < 0)
        rate->insertItem(0, QString::number(saved), saved);
    rate->setCurrentIndex(rate->findData(saved));
    rate->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    onSave([rate] { settings::DefaultVatRate.set(rate->currentData().toInt()); });
    QLabel* rateLabel = AddField(form, lng::Settings("DefaultVATRate"), rate);
    // The label is passed too, so that the caption greys out together with its field.
    EnableWith(payer, {rate, rateLabel});

    const TextKey selfEmployed =
        lng::Settings("stgTravelOSVC", "Podnikatel / OSVČ (stravné v ČR až při cestě nad 12 hodin)");
    auto* mode = Make<QCheckBox>("cbRezimOSVC", MenuText(selfEmployed), this);
    mode->setChecked(IsSelfEmployedMode());
    onSave([mode] { SetSelfEmployedMode(mode->isChecked()); });
    form->addRow(mode);
    // Elsewhere the box is hidden rather than left out. Its writer still runs on save and puts
    // back the mode that was read when the page was built.
    mode->setVisible(CurrentJurisdiction() == Jurisdiction::CZ);
}

} // namespace karvon
