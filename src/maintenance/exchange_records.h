#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"
#include "foundation/vehicle_rules/vehicle_start.h"

// Keeping a vehicle's odometer exchanges consistent with one another and with its refuellings and trips.
namespace karvon {

struct ExchangeRecord {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDate date;
    std::optional<int> oldReading;
    std::optional<int> newReading;
};

/// Newest first.
std::vector<ExchangeRecord> LoadExchangeRecords(db::Transaction& tx, int vehicleId);

/// Throws when it is gone.
ExchangeRecord LoadExchangeRecord(db::Transaction& tx, int id);

/// What every exchange must meet: both readings, no future date, and a day of its own.
std::optional<Problem> CheckExchangeEntry(db::Transaction& tx, const ExchangeRecord& exchange);

/// For an exchange that passed `CheckExchangeEntry`. Each stretch up to a neighbouring exchange is tested in its own
/// numbering, by whole days: the day of the exchange belongs to the new instrument.
std::optional<Problem> CheckExchangeReadings(db::Transaction& tx, const ExchangeRecord& exchange);

/// `ConfirmVehicleStart` for a vehicle's first exchange. False means that the user cancelled the save.
bool ConfirmFirstExchange(db::Transaction& tx, const ExchangeRecord& exchange, const VehicleStartPrompt& ask);

void SaveExchangeRecord(db::Transaction& tx, const ExchangeRecord& exchange);
void DeleteExchangeRecord(db::Transaction& tx, int id);

} // namespace karvon
