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
    int readingHelpers_ = 4;
};

} // namespace karvon
