#pragma once

#include "reconstruction/validation/examined_logbook.h"
#include "reconstruction/validation/findings.h"

namespace karvon {

/// Each refuelling of the period by itself: its date, volume, price and VAT.
void CheckRefuellingRecords(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

/// Refuellings on days off without a business trip, or in places where the vehicle was not.
void CheckRefuellingsAgainstTrips(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

/// Unit prices far from those of the neighbouring refuellings.
void CheckFuelPrices(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

// For every check of refuellings.
FindingSink SinkFor(const TCarEvent& refuelling, TLogbookValidationItems& findings);
QString RefuelContext(const TCarEvent& refuelling, bool withPlace = true);

/// A refuelling that names no fuel goes with any.
bool SameFuel(const TCarEvent& left, const TCarEvent& right);

} // namespace karvon
