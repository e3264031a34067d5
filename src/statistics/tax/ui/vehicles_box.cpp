/*
 * Shows the vehicles as a list with ticks and reports which are ticked and which one is selected.
 * The loaded records and the list rows run in parallel, so a row number serves as the index into
 * both, and fillVehicles() replaces them together. Bulk changes silence the list and are followed
 * by a single signal from the button or check box that caused them.
 */
#include "statistics/tax/ui/vehicles_box.h"

#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/icons.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvon::tax {

VehiclesBox::VehiclesBox(db::Connection& db, int preselectedId)
    : QGroupBox(lng::Dialogs("dlgTaxVehiclesGroup")), db_(db), list_(Make<QListWidget>("clbVehicles")) {
    auto* decommissioned = Make<QCheckBox>("chkShowDecommissioned", lng::Dialogs("dlgTaxShowDecommissioned").text());
    QPushButton* all = MakeButton("btnSelectAll", lng::Buttons("dlgTaxSelectAll"));
    QPushButton* none = MakeButton("btnSelectNone", lng::Buttons("dlgTaxSelectNone"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Beside({decommissioned, nullptr, all, none}));
    layout->addWidget(list_);

    // Decommissioned vehicles are left out at first, so a preselected one among them is not found
    // below and the first row is ticked instead.
    fillVehicles(false, {});
    // Rows enough to choose among a fleet, also where the box is stacked below the choices and scrolls with them.
    constexpr int RowsInSight = 4;
    // An empty list has no row to measure, so the line height of the font stands in. With rows of
    // 20 pixels and a frame of 1 the minimum is 4 * 20 + 2 * 1 = 82.
    const int row = list_->count() > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().lineSpacing();
    list_->setMinimumHeight(RowsInSight * row + 2 * list_->frameWidth());
    if (!vehicles_.empty()) {
        const auto preselected = std::ranges::find(vehicles_, preselectedId, &TTaxVehicleInfo::id);
        list_->setCurrentRow(preselected == vehicles_.end() ? 0 : static_cast<int>(preselected - vehicles_.begin()));
        list_->currentItem()->setCheckState(Qt::Checked);
    }

    connect(decommissioned, &QCheckBox::clicked, this, [this](bool shown) {
        // The ticked ids are collected before the refill clears the list. A ticked vehicle that is
        // no longer listed loses its tick, which is why checksChanged follows.
        RunGuarded(this, lng::Dialogs("CantObtainData"), [&] { fillVehicles(shown, checkedVehicleIds()); });
        emit checksChanged();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        setAll(Qt::Checked);
        emit checksChanged();
    });
    connect(none, &QPushButton::clicked, this, [this] {
        setAll(Qt::Unchecked);
        emit allUnchecked();
    });
    connect(list_, &QListWidget::itemChanged, this, &VehiclesBox::checksChanged);
    // Connected to both signals below: a click on the row that is already current changes nothing
    // there, yet still has to announce its vehicle. The current item may be null.
    const auto select = [this](const QListWidgetItem* item) {
        if (item)
            emit vehicleSelected(vehicles_[list_->row(item)].id);
    };
    connect(list_, &QListWidget::currentItemChanged, this, select);
    connect(list_, &QListWidget::itemClicked, this, select);
}

std::vector<TTaxVehicleInfo> VehiclesBox::checkedVehicles() const {
    std::vector<TTaxVehicleInfo> checked;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked)
            checked.push_back(vehicles_[row]);
    }
    return checked;
}

std::vector<int> VehiclesBox::checkedVehicleIds() const {
    std::vector<int> ids;
    std::ranges::transform(checkedVehicles(), std::back_inserter(ids), &TTaxVehicleInfo::id);
    return ids;
}

void VehiclesBox::fillVehicles(bool withDecommissioned, const std::vector<int>& checkedIds) {
    // Read before the list is touched: if the read throws, the old records and rows still match.
    vehicles_ = db::Read(db_, LoadVehicleInfos, withDecommissioned);
    // Without this, itemChanged would send checksChanged for one row after another, while the list
    // is only partly filled.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const TTaxVehicleInfo& vehicle : vehicles_) {
        auto* item = new QListWidgetItem(VehicleTypeIcon(vehicle.vehicleType), vehicle.caption(), list_);
        item->setCheckState(std::ranges::count(checkedIds, vehicle.id) > 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void VehiclesBox::setAll(Qt::CheckState state) {
    const QSignalBlocker quiet(list_);
    for (int row = 0; row < list_->count(); ++row)
        list_->item(row)->setCheckState(state);
}

} // namespace karvon::tax
