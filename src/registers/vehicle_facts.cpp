/*
 * Reads vehicles from the database and shapes them for display: names to choose from, years that
 * hold records and the facts of one vehicle. The years come in two parts, trips and other records,
 * which `MergeYears` joins with the present year. Sets ordered by `std::greater` put the years
 * newest first and drop duplicates. The readers work in the caller's transaction and keep nothing
 * between calls.
 */
#include "registers/vehicle_facts.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "foundation/db/transaction.h"
#include "foundation/vehicle_rules/odometer.h"
#include "registers/lookups.h"

#include <set>

namespace karvon {

std::vector<SelectedVehicle> LoadSelectableVehicles(db::Transaction& transaction) {
    const bool withPlates = settings::PlatesInVehicleLists.get();
    std::vector<SelectedVehicle> vehicles;
    for (const VehicleSummary& vehicle : LoadVehicleSummaries(transaction)) {
        const QString plate = withPlates ? " [" + vehicle.plate + "] " : QString();
        // A type id below 1 becomes 1, so the list holds no vehicle without a type.
        vehicles.push_back({vehicle.id, plate + vehicle.name, std::max(vehicle.typeId, 1)});
    }
    return vehicles;
}

namespace {

/// Adds the years of the vehicle's records in a table that is indexed by vehicle and day, newest first: one step down
/// the index for each year, however many records a year holds.
void AddIndexedYears(db::Transaction& transaction, const char* table, const char* date, int vehicleId,
                     std::set<int, std::greater<>>& years) {
    // %1 is the table, %2 its date column and %3 a further condition; names cannot be bound as
    // parameters, so they are put into the text.
    const QString sql = "SELECT FIRST 1 EXTRACT(YEAR FROM %2) FROM %1 WHERE aid = :aid AND %2 IS NOT NULL %3 "
                        "ORDER BY aid DESC, %2 DESC";
    db::Statement latest(transaction, sql.arg(table, date, QString()));
    latest.execute({{"aid", vehicleId}});
    // The date column is filled in here first, because the outer `arg` does not look for markers
    // inside the texts it inserts.
    db::Statement earlier(transaction, sql.arg(table, date, QString("AND %1 < :before").arg(date)));
    // The first pass reads `latest`, all later ones `earlier`. With records in 2025 and 2023 the
    // steps give 2025, then 2023 (before 1 January 2025), then no row, which ends the loop.
    // Without records `earlier` is never executed.
    for (db::Statement* step = &latest; step->next(); step = &earlier) {
        const int year = step->integer(0);
        years.insert(year);
        earlier.execute({{"aid", vehicleId}, {"before", QDate(year, 1, 1)}});
    }
}

} // namespace

std::vector<int> LoadTripYears(db::Transaction& transaction, int vehicleId) {
    std::set<int, std::greater<>> years;
    AddIndexedYears(transaction, "jizdy", "datum_odjezdu", vehicleId, years);
    return {years.begin(), years.end()};
}

std::vector<int> LoadOtherRecordYears(db::Transaction& transaction, int vehicleId) {
    constexpr std::pair<const char*, const char*> indexedTables[] = {
        {"tankovani", "datum"}, {"historie_servis", "datum"}, {"vydaje", "datum"}};
    // These tables are read by a plain DISTINCT over the vehicle's records instead of year by
    // year.
    constexpr std::pair<const char*, const char*> otherTables[] = {{"udrzba", "datum"}, {"opravy", "datum"}};
    std::set<int, std::greater<>> years;
    for (const auto& [table, date] : indexedTables)
        AddIndexedYears(transaction, table, date, vehicleId, years);
    for (const auto& [table, date] : otherTables) {
        const QString sql = "SELECT DISTINCT EXTRACT(YEAR FROM %2) FROM %1 WHERE aid = :aid AND %2 IS NOT NULL";
        for (const int year : transaction.column<int>(sql.arg(table, date), {{"aid", vehicleId}}))
            years.insert(year);
    }
    return {years.begin(), years.end()};
}

std::vector<int> MergeYears(const std::vector<int>& some, const std::vector<int>& others) {
    // Starting from the present year keeps the list from being empty for a vehicle without
    // records. In 2025, {2024, 2022} and {2024, 2020} give 2025, 2024, 2022, 2020.
    std::set<int, std::greater<>> years{Today().year()};
    years.insert(some.begin(), some.end());
    years.insert(others.begin(), others.end());
    return {years.begin(), years.end()};
}

std::vector<int> LoadRecordYears(db::Transaction& transaction, int vehicleId) {
    return MergeYears(LoadTripYears(transaction, vehicleId), LoadOtherRecordYears(transaction, vehicleId));
}

namespace {

/// A year or an engine size that was never entered; earlier versions stored it as 0.
std::optional<QString> Known(const db::Row& row, const char* column) {
    const std::optional<int> value = row.optional<int>(column);
    // An empty optional compares as less than 0, so NULL fails the test as well and is not
    // dereferenced.
    return value > 0 ? std::optional(QString::number(*value)) : std::nullopt;
}

} // namespace

std::optional<VehicleFacts> LoadVehicleFacts(db::Transaction& transaction, int vehicleId) {
    const int odometer = LastKnownOdometer(transaction, vehicleId);
    // The LEFT JOIN keeps a vehicle that has no fuel set; an inner join would lose all its facts.
    return transaction.first("SELECT a.spz, a.vyrobeno, a.motorizace, p.palivo, a.nadrz FROM auta a "
                             "LEFT JOIN paliva p ON p.id = a.palivo WHERE a.id = :aid",
                             {{"aid", vehicleId}}, [&](const db::Row& row) {
                                 return VehicleFacts{.plate = row.text("spz"),
                                                     .modelYear = Known(row, "vyrobeno"),
                                                     .engine = Known(row, "motorizace"),
                                                     .fuel = row.optional<QString>("palivo"),
                                                     .tankLitres = row.integer("nadrz"),
                                                     .odometer = odometer};
                             });
}

} // namespace karvon
