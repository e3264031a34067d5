/*
 * Keeps a vehicle list, a picture and a line of facts in step with the shared Selection. A choice
 * in the list only changes the selection; showVehicle then answers the selection's signal and
 * refreshes the widgets, whoever made the change. shown_ remembers the vehicle last displayed, so
 * repeated calls do not read the database again, and code that needs fresh facts has to reset it
 * first.
 */
#include "shell/window/vehicle_bar.h"

#include "foundation/common/formats.h"
#include "foundation/common/units.h"
#include "foundation/db/transaction.h"
#include "registers/vehicle_facts.h"
#include "shell/window/status_strip.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"
#include "ui/page.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

namespace karvon {
namespace {

/// The line of facts under the vehicle's name.
QString VehicleFactsLine(const VehicleFacts& facts) {
    QStringList pieces;
    const auto add = [&](const QString& caption, const QString& value) { pieces << WithColon(caption) + ' ' + value; };
    if (!facts.plate.isEmpty())
        add(lng::Dialogs("dlgVMRegNumber"), facts.plate);
    if (facts.modelYear)
        add(lng::Dialogs("dlgVMModelYear"), *facts.modelYear);
    if (facts.engine)
        add(lng::Other("Engine"), *facts.engine + " ccm");
    if (facts.fuel)
        add(lng::Dialogs("dlgVMFuel"), *facts.fuel);
    if (facts.tankLitres > 0)
        add(lng::Dialogs("dlgVMTankVolume"), FigureWithUnit(QString::number(facts.tankLitres), LitreUnit()));
    // Added without a condition, so the line has at least this one fact.
    add(lng::Other("ColOdometer"), FigureWithUnit(FormatNumber(facts.odometer), DistanceUnit()));
    // In a narrow window the line breaks between two facts, never inside one.
    return pieces.replaceInStrings(" ", QString(QChar::Nbsp)).join(StatusSeparator);
}

} // namespace

VehicleBar::VehicleBar(db::Connection& db, Selection& selection)
    : db_(db), selection_(selection), picture_(MakeToolButton("btnVehicleImg", icons::Vehicle, {})),
      list_(Make<QComboBox>("cboAuto")), copy_(MakeToolButton("btnCopyPlate", icons::Copy, {})),
      facts_(Make<SummaryLabel>("lblVehicleInfo")) {
    picture_->setAutoRaise(true);
    picture_->setIconSize({44, 44});
    picture_->setFocusPolicy(Qt::NoFocus);
    copy_->setAutoRaise(true);
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list_->setMinimumWidth(260);
    list_->setMaxVisibleItems(25);
    SetBold(list_);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setVerticalSpacing(2);
    layout->addWidget(picture_, 0, 0, 2, 1);
    layout->addLayout(Beside({list_, copy_, nullptr}), 0, 1);
    layout->addWidget(facts_, 1, 1);
    layout->setColumnStretch(1, 1);

    connect(picture_, &QToolButton::clicked, this, &VehicleBar::pictureClicked);
    connect(copy_, &QToolButton::clicked, this, &VehicleBar::copyPlate);
    // activated fires only when the user picks an item, so refilling the list or setting its index
    // does not touch the selection. The index suits vehicles_ because nactiVozidla fills both in
    // the same order.
    connect(list_, &QComboBox::activated, this, [this](int index) { selection_.setVehicle(vehicles_.at(index)); });
    connect(&selection, &Selection::changed, this, &VehicleBar::showVehicle);
    connect(&selection, &Selection::dataChanged, this, &VehicleBar::takeUp);
}

void VehicleBar::takeUp(const DataChange& change) {
    // A change that names no single vehicle, or may concern any kind of record, can alter the list
    // itself, so all of it is read again with the selection kept if possible.
    if (change.records == DataChange::Records::Any || change.vehicleId <= 0)
        return nactiVozidla(selection_.vehicle().id);
    if (change.vehicleId == selection_.vehicle().id) {
        // Without this showVehicle would find the same vehicle already shown and return before
        // reading the new facts.
        shown_.reset();
        showVehicle();
    }
}

void VehicleBar::nactiVozidla(int preferredId) {
    const auto load = [this] { vehicles_ = db::Read(db_, LoadSelectableVehicles); };
    // Nothing is cleared until the read has succeeded, so a closed database or a failed read
    // leaves the old list and selection standing.
    if (!db_.isOpen() || !RunGuarded(this, lng::Dialogs("CantObtainData"), load))
        return;
    list_->clear();
    for (const SelectedVehicle& vehicle : vehicles_)
        list_->addItem(VehicleTypeIcon(vehicle.type), vehicle.name, vehicle.id);
    // Reset before selecting, so that the facts are read again even when the same vehicle stays
    // selected.
    shown_.reset();
    // An empty list selects a default SelectedVehicle.
    if (!select(preferredId))
        selection_.setVehicle(vehicles_.empty() ? SelectedVehicle() : vehicles_.front());
    // Covers a selection that did not change; if the signal has already shown the vehicle, this
    // call returns at once.
    showVehicle();
}

bool VehicleBar::select(int vehicleId) {
    const auto found = std::ranges::find(vehicles_, vehicleId, &SelectedVehicle::id);
    if (found != vehicles_.end())
        selection_.setVehicle(*found);
    return found != vehicles_.end();
}

void VehicleBar::applyTexts() {
    picture_->setToolTip(lng::Hints("VehiclesMan"));
    copy_->setToolTip(lng::Hints("CopyPlate"));
    list_->setAccessibleName(lng::MenuTools("Vehicle"));
    list_->setPlaceholderText(lng::Dialogs("dlgNVSCaption"));
}

void VehicleBar::showVehicle() {
    const SelectedVehicle vehicle = selection_.vehicle();
    // Stores the new vehicle and compares the previous one in a single step. An empty shown_
    // equals no vehicle, so a reset forces the refresh.
    if (std::exchange(shown_, vehicle) == vehicle)
        return;
    std::optional<VehicleFacts> facts;
    if (vehicle.isValid() && db_.isOpen())
        RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { facts = db::Read(db_, LoadVehicleFacts, vehicle.id); });
    // Without facts, be it for no valid vehicle, a closed database or a failed read, the plate and
    // the line are emptied and copying is disabled, so nothing of the previous vehicle remains.
    plate_ = facts ? facts->plate : QString();
    // findData returns -1 for a vehicle not listed, and the list then shows its placeholder.
    list_->setCurrentIndex(list_->findData(vehicle.id));
    picture_->setIcon(VehicleTypeIcon(vehicle.type));
    copy_->setEnabled(!plate_.isEmpty());
    facts_->showText(facts ? VehicleFactsLine(*facts) : QString());
}

void VehicleBar::copyPlate() {
    QGuiApplication::clipboard()->setText(plate_);
    emit plateCopied(plate_);
}

} // namespace karvon
