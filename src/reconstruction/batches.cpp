/*
 * Writes the proposed trips of a reconstruction under a common batch number, lists the batches of
 * a vehicle and deletes one again. Saving and deleting both work out the span from first departure
 * to last arrival and ask CheckVehicleDateEdit before they change a row. The functions work in the
 * caller's transaction and do not commit it themselves.
 */
#include "reconstruction/batches.h"

#include "foundation/common/formats.h"
#include "foundation/vehicle_rules/vehicle_dates.h"
#include "trips/trip.h"

namespace karvon {
namespace {

// Texts are cut to the lengths set for trips. The batch number is not filled in here; SaveBatch
// adds it once it has one.
Trip TripOf(const TReconTripPreview& row, int vehicleId) {
    return {.vehicleId = vehicleId,
            .departure = row.departure,
            .arrival = row.arrival,
            .startOdometer = row.odoStart,
            .endOdometer = row.odoEnd,
            .from = CutText(row.fromPlace, TripPlaceLength),
            .via = CutText(row.via, TripPlaceLength),
            .to = CutText(row.toPlace, TripPlaceLength),
            .purpose = CutText(row.purpose, TripTextLength),
            .note = CutText(row.note, TripTextLength),
            .type = row.business ? TripType::Business : TripType::Private,
            .driver = {row.driverId}};
}

// The names are the column aliases of the query in ListBatches and must change together with it.
// The flag for later trips stays false until that function sets it.
TReconBatchInfo ReadBatch(const db::Row& row) {
    return {row.integer("davka_id"), row.dateTime("od_dat"), row.dateTime("do_dat"), row.integer("pocet"),
            row.bigint("celkem_km")};
}

} // namespace

SavedBatch SaveBatch(db::Transaction& transaction, int vehicleId, std::span<const TReconTripPreview> proposal) {
    std::vector<Trip> trips;
    for (const TReconTripPreview& row : proposal) {
        if (!row.existing)
            trips.push_back(TripOf(row, vehicleId));
    }
    // Leaves before a number is drawn, and keeps min and max below from running on an empty list.
    if (trips.empty())
        return {};
    // The two ends are looked up separately, because the trip that departs last need not be the
    // one that arrives last.
    const QDate first = std::ranges::min(trips, std::less{}, &Trip::departure).departure.date();
    const QDate last = std::ranges::max(trips, std::less{}, &Trip::arrival).arrival.date();
    if (auto problem = CheckVehicleDateEdit(transaction, vehicleId, first, last))
        return {.refusal = problem};

    // Drawn only after the dates have been accepted. A generator does not take part in rollback,
    // so a failed save leaves a hole in the numbers but no duplicate.
    const int batchId = transaction.scalar<int>("SELECT gen_id(gid_jizdy_davka, 1) FROM rdb$database").value();
    for (Trip& trip : trips) {
        trip.batchId = batchId;
        SaveTrip(transaction, trip);
    }
    return {.batchId = batchId, .savedCount = static_cast<int>(trips.size())};
}

std::vector<TReconBatchInfo> ListBatches(db::Transaction& transaction, int vehicleId) {
    std::vector<TReconBatchInfo> batches =
        transaction.all("SELECT davka_id, MIN(datum_odjezdu) AS od_dat, MAX(datum_prijezdu) AS do_dat, "
                        "COUNT(id) AS pocet, SUM(tachometr_cil - tachometr_start) AS celkem_km FROM jizdy "
                        "WHERE aid = :aid AND davka_id IS NOT NULL GROUP BY davka_id ORDER BY davka_id DESC",
                        {{"aid", vehicleId}}, ReadBatch);
    // IS DISTINCT FROM also matches trips without a batch number, which a plain inequality would
    // drop because comparing with NULL is not true. The limit is the batch's first departure, so a
    // foreign trip between its own trips counts too.
    for (TReconBatchInfo& batch : batches)
        batch.laterTripsExist =
            transaction.exists("SELECT FIRST 1 id FROM jizdy WHERE aid = :aid AND davka_id IS DISTINCT FROM :davka_id "
                               "AND datum_odjezdu >= :od_dat",
                               {{"aid", vehicleId}, {"davka_id", batch.batchId}, {"od_dat", batch.dateFrom}});
    return batches;
}

std::optional<Problem> DeleteBatch(db::Transaction& transaction, int vehicleId, int batchId) {
    // Shared by the query for the dates and by the deletion, so the rows that are checked are the
    // rows that go.
    const QString ofBatch = " FROM jizdy WHERE aid = :aid AND davka_id = :davka_id";
    const db::Parameters batch{{"aid", vehicleId}, {"davka_id", batchId}};
    // An aggregate without GROUP BY returns one row even when no trip matches, so there is a
    // result to dereference. Its dates are then empty, and the function ends without a problem, as
    // there is nothing to delete.
    const auto [first, last] =
        *transaction.first("SELECT MIN(datum_odjezdu), MAX(datum_prijezdu)" + ofBatch, batch, [](const db::Row& row) {
            return std::pair(row.dateTime(0).date(), row.dateTime(1).date());
        });
    if (!first.isValid())
        return std::nullopt;
    if (auto problem = CheckVehicleDateEdit(transaction, vehicleId, first, last))
        return problem;
    transaction.execute("DELETE" + ofBatch, batch);
    return std::nullopt;
}

} // namespace karvon
