#pragma once

#include <QStringList>

namespace karvon {

namespace db {
class Transaction;
}

/// What is due within the horizons of the settings: deadlines of maintenance and inspections, and notes.
struct Alerts {
    QStringList deadlines;     ///< Those of the vehicle, the earliest first.
    QStringList otherVehicles; ///< The names of the others in service that have any.
    int ownNotes = 0;
    int otherNotes = 0; ///< Of other vehicles, or of none.
};

Alerts LoadAlerts(db::Transaction& transaction, int vehicleId);

} // namespace karvon
