#pragma once

#include "statistics/tax/vehicle_info.h"

#include <QGroupBox>

class QListWidget;

namespace karvon::tax {

/// The vehicles, with a tick for each that goes into the pack.
class VehiclesBox : public QGroupBox {
    Q_OBJECT

public:
    /// Ticks the preselected vehicle, or the first when that is not listed.
    VehiclesBox(db::Connection& db, int preselectedId);

    std::vector<TTaxVehicleInfo> checkedVehicles() const;
    std::vector<int> checkedVehicleIds() const;

signals:
    void checksChanged();
    /// By the button, which says nothing about the reports that are wanted.
    void allUnchecked();
    void vehicleSelected(int vehicleId);

private:
    void fillVehicles(bool withDecommissioned, const std::vector<int>& checkedIds);
    void setAll(Qt::CheckState state);

    db::Connection& db_;
    std::vector<TTaxVehicleInfo> vehicles_; ///< Row for row.
    QListWidget* list_;
};

} // namespace karvon::tax
