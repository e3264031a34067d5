#pragma once

#include "reconstruction/validation/examined_logbook.h"
#include "reconstruction/validation/findings.h"

#include <QSet>

namespace karvon {

/// Gaps, overlaps and conflicts of the readings and times, and impossible speeds. Returns the trips whose readings
/// were reported as wrong, so that no later check reports them again.
QSet<int> CheckTripSequence(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

void CheckTripDates(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

/// Missing places and purposes, allowances that are not due, and trips that start elsewhere than the last one ended.
void CheckTripContents(const ExaminedLogbook& logbook, TLogbookValidationItems& findings);

/// A record must lie within the time of ownership and not in the future. The context goes with the latter finding.
void CheckRecordDays(const ExaminedLogbook& logbook, DateRange days, const FindingSink& sink,
                     const std::function<QString()>& context);

} // namespace karvon
