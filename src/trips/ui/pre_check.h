#pragma once

#include "foundation/common/period.h"

#include <functional>

class QWidget;

namespace karvon {

/// The validator as the logbook needs it before a printout or a PDF. It stands in a higher folder, so the shell
/// supplies it; without one nothing is checked.
struct LogbookPreCheck {
    struct Counts {
        int errors = 0;
        int warnings = 0;
    };

    std::function<Counts(int vehicleId, DateRange days)> validate;

    /// Shows the findings to the user, and lets the selection know when they changed records there.
    std::function<void(int vehicleId, DateRange days)> showFindings;
};

/// Whether the output goes ahead. Only errors raise the question; warnings and a failed validation do not.
bool RunLogbookPreCheck(QWidget* parent, const LogbookPreCheck& check, int vehicleId, DateRange days);

} // namespace karvon
