#pragma once

#include "refuelling/refuelling.h"

// What the editor and the filter offer so that the user types less.
namespace karvon {

struct RefuellingLookups {
    LookupItems fuels;
    LookupItems payments;
    LookupItems stations;
    QStringList cities;
};

enum class CitySource { Refuellings, RefuellingsAndTrips };

RefuellingLookups LoadRefuellingLookups(db::Transaction& tx, int vehicleId, CitySource cities);

/// Where the vehicle's last trip of that day went; empty when no trip covers the day.
QString SuggestCity(db::Transaction& tx, int vehicleId, QDate date);

/// In the order of their first use.
QStringList RememberedNotes();

/// Keeps the exchange rate, the currency and the note in the settings for the next refuelling.
void RememberLastUsed(const Refuelling& refuelling);

} // namespace karvon
