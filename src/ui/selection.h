#pragma once

#include "foundation/common/period.h"
#include "foundation/vehicle_rules/vehicle_types.h"

#include <QObject>

#include <vector>

namespace karvon {

struct SelectedVehicle {
    int id = -1;
    QString name; ///< As the vehicle list shows it.
    int type = TypeId(VehicleType::PrivateCar);

    bool isValid() const { return id > 0; }
    bool canRefuel() const { return isValid() && !IsTrailer(type); }
    bool operator==(const SelectedVehicle&) const = default;
};

/// What a committed change touched. A page that can bring just those records up to date does so; any other reloads.
struct DataChange {
    enum class Records { Any, Trips, Refuellings, Expenses, Maintenance };

    Records records = Records::Any;
    int vehicleId = 0;    ///< The one vehicle whose records they are.
    std::vector<int> ids; ///< Added, changed or deleted; none when only the records' neighbours are affected.

    static DataChange trips(int vehicleId, std::vector<int> ids) { return {Records::Trips, vehicleId, std::move(ids)}; }
    static DataChange refuellings(int vehicleId, std::vector<int> ids = {}) {
        return {Records::Refuellings, vehicleId, std::move(ids)};
    }
    static DataChange expenses(int vehicleId, std::vector<int> ids) {
        return {Records::Expenses, vehicleId, std::move(ids)};
    }
    static DataChange maintenance(int vehicleId, std::vector<int> ids) {
        return {Records::Maintenance, vehicleId, std::move(ids)};
    }
};

/// The vehicle and period that every page shows. Features meet the main window only through this.
class Selection : public QObject {
    Q_OBJECT

public:
    const SelectedVehicle& vehicle() const { return vehicle_; }
    Period period() const { return period_; }

    void set(const SelectedVehicle& vehicle, Period period);
    void setVehicle(const SelectedVehicle& vehicle) { set(vehicle, period_); }
    void setPeriod(Period period) { set(vehicle_, period); }

    /// Call it after every committed change of records, registers or settings; all that shows them then follows.
    void notifyDataChanged(const DataChange& change = {}) { emit dataChanged(change); }

signals:
    void changed();
    void dataChanged(const DataChange& change);

private:
    SelectedVehicle vehicle_;
    Period period_;
};

} // namespace karvon
