#pragma once

#include "reconstruction/validation/examined_logbook.h"
#include "reconstruction/validation/findings.h"

namespace karvon {

/// Whether fuel and kilometres fit together: refuellings without distance, consumption, the range of a tank, and the
/// period's totals.
void CheckFuelAgainstDistance(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

} // namespace karvon
