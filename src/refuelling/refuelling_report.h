#pragma once

#include "refuelling/refuelling_list.h"
#include "report/report.h"

namespace karvon {

/// The text columns that a printout may add, in the order in which they are offered.
enum class RefuelPrintColumns { Standard, Driver, Note, DriverAndNote };

/// The captions of all but the standard set.
QStringList RefuelPrintChoices();

/// The refuelling log in one format. `rows` are those of the list, in the order shown.
report::Report RefuellingReport(const RefuellingList& list, const std::vector<TTankovani>& rows,
                                const QString& vehicleName, report::Format format,
                                RefuelPrintColumns printColumns = RefuelPrintColumns::Standard);

} // namespace karvon
