/*
 * Times three rules of the vehicle's history on their own, without a window: the consumption, the
 * last odometer reading and the search for anomalies. Each round reads from the database again, so
 * the time covers the reading as well as the calculation.
 */
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "foundation/vehicle_rules/vehicle_history.h"
#include "harness/bench.h"

// These run inside larger actions, so each may take only a share of such an action's bar.
namespace karvon::bench {
namespace {

const Row Consumption("rules: load and calculate the consumption", {0.5}, [](Run& run) {
    run.measure([&] { CalculateConsumption(db::Read(run.db, LoadVehicleHistory, FirstVehicle)); });
});

const Row Odometer("rules: last known odometer", {1},
                   [](Run& run) { run.measure([&] { db::Read(run.db, LastKnownOdometer, FirstVehicle); }); });

const Row Anomalies("rules: check the logbook for anomalies", {0.5}, [](Run& run) {
    // Loaded outside the measurement, so the row times the check and not this query.
    const auto trips = db::Transaction(run.db).all(
        "SELECT id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil, odkud, kam FROM jizdy WHERE aid = "
        ":aid",
        {{"aid", FirstVehicle}}, [](const db::Row& row) {
            // Read by position, so the columns of the query and these fields must keep the same
            // order.
            return TJizdaKontrolaVstup{row.integer(0), row.dateTime(1), row.dateTime(2), row.integer(3),
                                       row.integer(4), row.text(5),     row.text(6)};
        });
    run.measure([&] { db::Read(run.db, CheckRefuelOdometers, FirstVehicle, trips, AnomalyOptions::all()); });
});

} // namespace
} // namespace karvon::bench
