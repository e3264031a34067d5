#pragma once

#include "foundation/db/transaction.h"
#include "reconstruction/anchor_chain.h"

// What the wizard offers before the user has said anything.
namespace karvon {

inline constexpr int DefaultPrivateSharePct = 20;

/// A configuration with today's date, the country and the settings in force.
TReconConfig CurrentConfig();

/// The typed share, or the default in place of one that is no percentage.
double PrivateShareOrDefault(double typed);

/// The saved home base, else the most frequent origin of the vehicle's trips, of the driver's, or of all.
QString GetHomeBase(db::Transaction& transaction, int vehicleId, int driverId);

/// Every purpose in the logbook, sorted as the locale sorts.
QStringList LoadTripPurposes(db::Transaction& transaction);

/// The purpose chosen last time, else the standard one.
QString SavedDefaultPurpose();

} // namespace karvon
