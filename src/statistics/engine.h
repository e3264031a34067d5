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
    static TStatParams DefaultParams(int vehicleId, bool withoutVat);

    LookupItems FuelNames() const;
    /// The progress counts the vehicles gone through.
    TStatVysledek Compute(const TStatParams& params, const StepProgress& progress = {}) const;

private:
    db::Connection& database_;
};

} // namespace karvon
