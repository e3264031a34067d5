#pragma once

#include "foundation/common/period.h"
#include "reconstruction/validation/findings.h"
#include "report/report.h"

namespace karvon {

/// The run of the validator that a report is about.
struct ValidationHeading {
    QString vehicle;
    DateRange period;
    QString filter; ///< Which of the findings are listed.
    QString summary;
};

report::Report ValidationReport(const ValidationHeading& heading, const TLogbookValidationItems& findings,
                                report::Format format);

} // namespace karvon
