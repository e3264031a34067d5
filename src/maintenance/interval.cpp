/*
 * Loads, checks, moves on and stores maintenance jobs that fall due by reading, by date or by
 * both. `watch` decides which side matters, and `repeats()` whether a job is judged by its steps
 * or by its position. `SaveInterval` neither checks nor moves anything on, so `CheckInterval` and
 * `CaughtUp` belong before it.
 */
#include "maintenance/interval.h"

#include "foundation/common/clock.h"
#include "foundation/lang/texts.h"
#include "registers/record_rules.h"

namespace karvon {
namespace {

// The repeat flag is kept as a number so that saving writes it back unchanged; a flag of 2, for
// instance, does not repeat.
MaintenanceInterval ReadInterval(const db::Row& row) {
    return {.id = row.integer("id"),
            .vehicleId = row.integer("aid"),
            .reading = row.integer("tachometr"),
            .date = DueDateOrUnset(row.date("datum")),
            .watch = row.get<Watch>("hlidat"),
            .repeatFlag = row.integer("opakovat"),
            .repeatKm = row.integer("opakovat_km"),
            .repeatMonths = row.integer("opakovat_mesice"),
            .description = row.text("popis")};
}

// An unwatched side may keep a step of 0. A watched one needs at least 1, the least that
// `RepeatUntil` can work with: it divides by the distance, and a step of 0 months would never
// advance. When both are missing, the kilometres are reported.
std::optional<Problem> CheckSteps(const MaintenanceInterval& interval) {
    const TextKey missing = lng::Dialogs("dlgMntEnterRepeatMonthsKM");
    if (WatchesOdometer(interval.watch) && interval.repeatKm < 1)
        return Problem{missing, "ledKM", Severity::Error};
    if (WatchesDate(interval.watch) && interval.repeatMonths < 1)
        return Problem{missing, "ledMesice", Severity::Error};
    return std::nullopt;
}

} // namespace

std::optional<MaintenanceInterval> LoadInterval(db::Transaction& tx, int id) {
    return tx.first("SELECT * FROM udrzba WHERE id = :id", {{"id", id}}, ReadInterval);
}

std::vector<MaintenanceInterval> LoadIntervals(db::Transaction& tx, int vehicleId) {
    return tx.all("SELECT * FROM udrzba WHERE aid = :aid ORDER BY tachometr, id", {{"aid", vehicleId}}, ReadInterval);
}

std::optional<Problem> CheckInterval(const MaintenanceInterval& interval, int odometer) {
    // Its position is not tested, since `CaughtUp` can move a repeating job out of the past.
    if (interval.repeats())
        return CheckSteps(interval);
    // A job due exactly at the present odometer is accepted, as is one due today.
    if (WatchesOdometer(interval.watch) && interval.reading < odometer)
        return Problem{lng::Dialogs("dlgMEPastOdometer").format(odometer), "ledTachometr", Severity::Error};
    if (WatchesDate(interval.watch) && interval.date < Today())
        return Problem{lng::Dialogs("dlgMEPastDate"), "dtpDatum", Severity::Error};
    return std::nullopt;
}

MaintenanceInterval CaughtUp(MaintenanceInterval interval, int odometer) {
    // Each side moves by its own steps, independently of the other. At 52000 km, a job due at
    // 30000 that repeats every 15000 moves to 60000. `repeatsByOdometer` also rules out a step of
    // 0, which would divide by zero.
    if (interval.repeatsByOdometer())
        interval.reading = RepeatUntil(interval.reading, interval.repeatKm, odometer);
    if (interval.repeatsByDate())
        interval.date = RepeatUntil(interval.date, interval.repeatMonths, Today());
    return interval;
}

int SaveInterval(db::Transaction& tx, const MaintenanceInterval& interval) {
    return StoreRecord(tx, "udrzba", interval.id,
                       {{"aid", interval.vehicleId},
                        {"tachometr", interval.reading},
                        {"datum", interval.date},
                        {"hlidat", interval.watch},
                        {"opakovat", interval.repeatFlag},
                        {"opakovat_km", interval.repeatKm},
                        {"opakovat_mesice", interval.repeatMonths},
                        {"popis", interval.description}});
}

} // namespace karvon
