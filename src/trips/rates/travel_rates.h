#pragma once

#include "trips/rates/rate_set.h"

namespace karvon {

namespace db {
class Connection;
}

/// Rate files live beside the database in use.
QString RatesDirectory(const db::Connection& database);

/// The set that applies in the country on the day (today for an invalid one): that of a rate file in the directory,
/// else the built-in one. Never fails, and is cheap enough to call for every trip.
TSazbyNahrad GetTravelRates(const QString& directory, Jurisdiction country, QDate day);

void ClearRatesCache();

/// The self-employed get no Czech per-diem for a day of up to twelve hours.
bool IsSelfEmployedMode();

/// Saves the settings file at once. Throws `FileError`.
void SetSelfEmployedMode(bool selfEmployed);

} // namespace karvon
