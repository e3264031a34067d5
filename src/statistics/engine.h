#pragma once

#include "foundation/common/lookup.h"
#include "foundation/common/steps.h"
#include "foundation/db/connection.h"
#include "statistics/result.h"

namespace karvon {

/// Works out the statistics of a vehicle or of the fleet. It keeps nothing: every call reads afresh.
class TStatistikyEngine {
public:
    explicit TStatistikyEngine(db::Connection& database) : database_(database) {}

    /// This year of one vehicle, with all fuels and trips.
    static TStatParams defaultParams(int vehicleId, bool withoutVat);

    LookupItems fuelNames() const;
    /// The progress counts the vehicles gone through.
    TStatVysledek compute(const TStatParams& params, const StepProgress& progress = {}) const;

    /// How many attachments of their own may read a fleet's vehicles side by side; with fewer than two everything is
    /// read on the one connection. The figures are the same either way.
    void setReadingHelpers(int count) { readingHelpers_ = count; }

private:
    db::Connection& database_;
    /// Two read a fleet about as fast as four. Four spend twice the processor time and switch threads twenty times as
    /// often, waiting on each other inside the engine, so on a busy machine they fall far behind.
    int readingHelpers_ = 2;
};

} // namespace karvon
