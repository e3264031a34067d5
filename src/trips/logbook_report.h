#pragma once

#include "report/format.h"
#include "report/report.h"
#include "trips/logbook_filter.h"

namespace karvon {

/// The columns that a printout may add, in the order in which they are offered.
enum class PrintMode { Standard, DriverAndType, CustomerAndNote, Detail };

/// The captions of all but the standard set.
QStringList TripPrintChoices();

/// "Distance (km)".
QString TripDistanceCaption();

/// The logbook in one format, with the trips and headings in the order of the outline.
report::Report LogbookReport(const std::vector<TJizda>& trips, const Outline& outline, const LogbookQuery& query,
                             const QString& vehicleName, report::Format format, PrintMode mode = PrintMode::Standard);

} // namespace karvon
