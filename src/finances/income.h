#pragma once

#include "finances/record_seed.h"
#include "foundation/common/problem.h"

namespace karvon {

/// One income. Unlike an expense it is not bound by the vehicle's closed period or time of ownership.
struct Income {
    int id = 0; ///< 0 for a new one.
    int vehicleId = 0;
    QDate date = {};
    QString description = {};
    int categoryId = 0; ///< 0 for none.
    std::optional<double> amount = {};
};

std::optional<Income> LoadIncome(db::Transaction& tx, int id);

/// Today's income, not yet stored.
Income DraftIncome(db::Transaction& tx, int vehicleId, const RecordSeed& seed);

std::optional<Problem> CheckIncome(const Income& income);

/// Inserts or updates; returns the id.
int SaveIncome(db::Transaction& tx, const Income& income);

void DeleteIncome(db::Transaction& tx, int id);

} // namespace karvon
