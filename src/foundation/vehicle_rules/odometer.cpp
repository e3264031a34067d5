#include "foundation/vehicle_rules/odometer.h"

#include <algorithm>
#include <array>

namespace karvon {
namespace {

/// Each gives a vehicle's dates and readings, latest first. Sorted as the indexes by vehicle and day are, the rows
/// come from the index one by one, and only the few that are looked at are read. A condition on the reading would have
/// the engine take the index by reading instead and sort every record of the vehicle, so a record without a reading is
/// passed over as it is read.
struct ReadingSource {
    const char* statement;
    /// A refuelling or a service may be stored without a reading; a trip is taken as the newest one stands.
    bool recordsMayLackReading;
    /// Whether the vehicle has any record with a reading, by the index by reading. Asked once a few records without one
    /// have been passed over, so that the records of a vehicle that has none, such as the refuellings of a fuel card's
    /// file without readings, are not all read.
    const char* anyReading = nullptr;
};

/// Passed over before asking whether any record has a reading at all.
constexpr int FewWithoutReading = 4;

constexpr std::array ReadingSources{
    ReadingSource{"SELECT datum_odjezdu, tachometr_cil FROM jizdy WHERE aid = :aid "
                  "ORDER BY aid DESC, datum_odjezdu DESC, tachometr_cil DESC",
                  false},
    ReadingSource{
        "SELECT datum, tachometr FROM tankovani WHERE aid = :aid ORDER BY aid DESC, datum DESC, tachometr DESC", true,
        "SELECT id FROM tankovani WHERE aid = :aid AND tachometr > 0"},
    ReadingSource{
        "SELECT datum, tachometr FROM historie_servis WHERE aid = :aid ORDER BY aid DESC, datum DESC, tachometr DESC",
        true},
};

int LatestReading(db::Transaction& transaction, const ReadingSource& source, int vehicleId,
                  const TVymenaTachoVstup* exchange) {
    db::Statement rows(transaction, source.statement);
    rows.execute({{"aid", vehicleId}});
    int passedOver = 0;
    while (rows.next() && (!exchange || rows.date(0) >= exchange->datum)) {
        const int reading = rows.integer(1);
        if (source.recordsMayLackReading && !IsKnownReading(reading)) {
            if (++passedOver == FewWithoutReading && source.anyReading &&
                !transaction.exists(source.anyReading, {{"aid", vehicleId}}))
                return 0;
            continue;
        }
        // Without an exchange the newest trip gives its end reading, 0 when it has none.
        if (!exchange)
            return reading;
        if (!rows.isNull(1) && IsAfterExchange(*exchange, rows.date(0), reading))
            return reading;
    }
    return 0;
}

} // namespace

std::vector<TVymenaTachoVstup> LoadOdometerExchanges(db::Transaction& transaction, int vehicleId) {
    return transaction.all("SELECT datum, tacho_stare, tacho_nove FROM vymena_tacho WHERE aid = :aid AND datum IS NOT "
                           "NULL ORDER BY datum, id",
                           {{"aid", vehicleId}}, [](const db::Row& row) {
                               return TVymenaTachoVstup{row.date(0), row.integer(1), row.integer(2)};
                           });
}

TOdometerExchangeInfo FindOdometerExchanges(std::span<const TVymenaTachoVstup> exchanges, QDate date) {
    TOdometerExchangeInfo info;
    const auto after = std::ranges::upper_bound(exchanges, date, std::less{}, &TVymenaTachoVstup::datum);
    if (after != exchanges.begin()) {
        const TVymenaTachoVstup& before = *std::prev(after);
        info = {true, before.datum, before.tachoNove, before.tachoStare};
    }
    if (after != exchanges.end()) {
        info.foundAfter = true;
        info.afterDate = after->datum;
        info.afterOld = after->tachoStare;
    }
    return info;
}

TOdometerExchangeInfo FindOdometerExchanges(db::Transaction& transaction, int vehicleId, QDate date) {
    return FindOdometerExchanges(LoadOdometerExchanges(transaction, vehicleId), date);
}

std::optional<TVymenaTachoVstup> LastOdometerExchangeBefore(db::Transaction& transaction, int vehicleId, QDate date) {
    const TOdometerExchangeInfo info = FindOdometerExchanges(transaction, vehicleId, date);
    if (!info.foundBefore)
        return std::nullopt;
    return TVymenaTachoVstup{info.beforeDate, info.beforeOld, info.beforeNew};
}

int StartingOdometer(db::Transaction& transaction, int vehicleId) {
    return transaction.scalar<int>("SELECT tachometr FROM auta WHERE id = :aid", {{"aid", vehicleId}}).value_or(0);
}

int LastKnownOdometer(db::Transaction& transaction, int vehicleId) {
    const std::vector<TVymenaTachoVstup> exchanges = LoadOdometerExchanges(transaction, vehicleId);
    const TVymenaTachoVstup* exchange = exchanges.empty() ? nullptr : &exchanges.back();
    int highest = exchange ? exchange->tachoNove : StartingOdometer(transaction, vehicleId);
    for (const ReadingSource& source : ReadingSources)
        highest = std::max(highest, LatestReading(transaction, source, vehicleId, exchange));
    return highest;
}

} // namespace karvon
