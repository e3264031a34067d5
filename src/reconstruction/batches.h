#pragma once

#include "foundation/common/problem.h"
#include "foundation/db/transaction.h"
#include "reconstruction/trip_preview.h"

#include <span>

// The trips of one reconstruction share a batch number, by which they can be taken back together.
namespace karvon {

struct TReconBatchInfo {
    int batchId = 0;
    QDateTime dateFrom; ///< The first departure.
    QDateTime dateTo;   ///< The last arrival.
    int tripCount = 0;
    qint64 totalKm = 0;
    bool laterTripsExist = false; ///< Deleting the batch leaves a gap before them.
};

struct SavedBatch {
    std::optional<Problem> refusal;
    int batchId = 0; ///< 0 when nothing was written.
    int savedCount = 0;
};

/// Writes the rows that are not existing trips, unless they touch a closed period.
SavedBatch SaveBatch(db::Transaction& transaction, int vehicleId, std::span<const TReconTripPreview> proposal);

/// The newest first.
std::vector<TReconBatchInfo> ListBatches(db::Transaction& transaction, int vehicleId);

/// Deletes its trips, unless they touch a closed period.
std::optional<Problem> DeleteBatch(db::Transaction& transaction, int vehicleId, int batchId);

} // namespace karvon
