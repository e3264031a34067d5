#pragma once

#include "reconstruction/reconstructor.h"
#include "registers/contacts.h"

// Completing the route templates. Each function leaves them as they were when it fails.
namespace karvon {

/// A round trip from the home base to each town of a refuelling that no template knows yet.
void AddRefuelPlaceRoutes(TLogbookReconstructor& engine);

/// A round trip to each company's town, unless that very template is there already.
void AddCompanyRoutes(TLogbookReconstructor& engine, const QString& home, const std::vector<Company>& companies);

/// Looks up the distances that are missing and returns how many it found. A template that starts at the former home
/// base moves to `home`.
int CalcMissingKm(TLogbookReconstructor& engine, const QString& home,
                  const std::function<void(const QString&)>& progress);

/// The destinations, or else purposes, of the active templates that cannot be used yet.
QStringList UnknownPlaces(const RouteTemplates& routes);

} // namespace karvon
