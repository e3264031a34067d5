#pragma once

#include <QString>

// The place where a vehicle's trips start and end.
namespace karvon {

/// What stands for the home base until the user names one.
QString DefaultHomeBase();

/// Trimmed; empty when none was saved.
QString SavedHomeBase(int vehicleId);
void SaveHomeBase(int vehicleId, const QString& place);

/// Neither empty nor the stand-in.
bool IsRealHomeBase(const QString& place);

} // namespace karvon
