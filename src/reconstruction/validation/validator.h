#pragma once

#include "foundation/common/period.h"
#include "foundation/db/transaction.h"
#include "reconstruction/validation/examined_logbook.h"
#include "reconstruction/validation/findings.h"

namespace karvon {

/// The check of one vehicle's trips and refuellings over a period. It writes nothing.
struct TLogbookValidator {
    /// Without a vehicle, or for a period that ends before it starts, nothing is found.
    static TLogbookValidator validate(db::Transaction& tx, int vehicleId, DateRange period,
                                      const ValidationSettings& settings);

    TLogbookValidationItems items; ///< Errors first, then by date.
    int errorCount = 0;
    int warningCount = 0;

    QString summary() const;
};

} // namespace karvon
