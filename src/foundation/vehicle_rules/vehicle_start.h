#pragma once

#include "foundation/db/transaction.h"

namespace karvon {

enum class VehicleStartAnswer { AdjustVehicle, KeepVehicle, Cancel };

/// How the question is put to the user; windows pass `AskVehicleStart(this)`.
using VehicleStartPrompt = std::function<VehicleStartAnswer(const QString& question)>;

/// When a record lies below the vehicle's starting odometer or before its purchase, asks whether to move these to the
/// record, and does so inside the caller's transaction. A reading taken after an odometer exchange is not compared.
/// False means that the user cancelled the save.
bool ConfirmVehicleStart(db::Transaction& transaction, int vehicleId, QDate date, int odometer, bool afterExchange,
                         const VehicleStartPrompt& ask);

} // namespace karvon
