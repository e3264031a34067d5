#pragma once

#include "foundation/db/documents.h"

namespace karvon {

/// A vehicle as its editor holds it. Numbers are the trimmed texts that were typed; an empty one is stored as 0.
struct VehicleForm {
    QString name;
    QString plate;
    QString modelYear;
    QDate purchasedOn; ///< Invalid when unknown.
    QString price;
    QString tankVolume;
    QString reserve; ///< Empty or "0" is derived from the tank.
    QString odometer;
    QString engineCapacity = "0";
    QString consumption;
    QString vin;
    QString winterSurcharge = "0";
    QString fuelCard;
    int typeId = 0;
    int fuelId = 0;
    int ownerId = 0;
    bool decommissioned = false;
    QDate decommissionedOn;
    QDate closedUntil; ///< Invalid when no period is closed.
    Documents documents;
};

VehicleForm LoadVehicleForm(db::Transaction& tx, int id);

std::optional<Problem> CheckVehicleForm(const VehicleForm& form);

/// Stores a checked form, as a new vehicle when `id` is 0, and returns the id.
int SaveVehicle(db::Transaction& tx, int id, const VehicleForm& form);

/// Deletes the vehicle with every record of it.
void DeleteVehicle(db::Transaction& tx, int id);

/// The usual reserve of a tank as a field's text; nothing unless the volume is above 0.
std::optional<QString> ReserveForTank(const QString& tankVolume);

/// The reserve as typed, or the usual one when none was.
QString ReserveOrDefault(const QString& reserve, const QString& tankVolume);

} // namespace karvon
