/*
 * Reads refuellings from `tankovani` as events and feeds them, together with the odometer
 * exchanges, to the consumption calculator. Loading a whole vehicle and refreshing some ids share
 * one query and one sort key, so a patched list keeps the order of a freshly loaded one. Streaming
 * row by row uses the same columns but leaves the order to the SQL condition.
 */
#include "foundation/vehicle_rules/vehicle_history.h"

#include "foundation/db/statement.h"
#include "foundation/vehicle_rules/consumption_rules.h"

#include <algorithm>

namespace karvon {
namespace {

// `missingVatRate` applies only when `sazba_dph` yields no value; a stored rate of 0 is kept.
TCarEvent ReadRefuelling(const db::Row& row, int missingVatRate) {
    return {.id = row.integer("id"),
            .date = row.date("datum"),
            .odometer = row.integer("tachometr"),
            .litres = row.real("litru"),
            .fullTank = IsFullTankMark(row.text("plna")),
            .totalPrice = row.real("celkova_cena"),
            .pricePerLitre = row.real("cena_za_l"),
            .priceWithoutVat = row.real("cena_bez_dph"),
            .vatRate = row.optional<int>("sazba_dph").value_or(missingVatRate),
            .note = row.text("poznamky"),
            .town = row.text("mesto"),
            .driverId = row.integer("rid"),
            .fuelId = row.integer("phm"),
            .stationId = row.integer("pumpa"),
            .paymentMethod = row.integer("zpusob_platby")};
}

// `ReadRefuelling` looks these up by name, so a column it reads must also be listed here.
const QString RefuellingColumns = "id, datum, tachometr, litru, plna, celkova_cena, cena_za_l, cena_bez_dph, "
                                  "sazba_dph, poznamky, mesto, rid, phm, pumpa, zpusob_platby";

std::vector<TCarEvent> ReadRefuellings(db::Transaction& transaction, int vehicleId, const std::vector<int>* ids,
                                       int missingVatRate) {
    db::Parameters parameters{{"aid", vehicleId}};
    const QString sql = "SELECT " + RefuellingColumns + " FROM tankovani WHERE " + db::OfVehicle(ids, parameters);
    std::vector<TCarEvent> refuellings = transaction.all(
        sql, parameters, [missingVatRate](const db::Row& row) { return ReadRefuelling(row, missingVatRate); });
    std::ranges::sort(refuellings, std::less{}, HistoryOrder);
    return refuellings;
}

} // namespace

// The id settles ties: of two refuellings on one day with the reading 52000, id 7 comes before id
// 9, whatever order the rows arrived in.
std::tuple<QDate, int, int> HistoryOrder(const TCarEvent& event) {
    return {event.date, event.odometer, event.id};
}

// `condition` follows an AND, so an OR at its top level needs parentheses to stay within the
// vehicle. The name `aid` is taken by the vehicle and must not be among `parameters`.
void ReadRefuellingEvents(db::Transaction& transaction, int vehicleId, const QString& condition,
                          const db::Parameters& parameters, const std::function<bool(TCarEvent)>& take) {
    db::Statement rows(transaction,
                       "SELECT " + RefuellingColumns + " FROM tankovani WHERE aid = :aid AND " + condition);
    db::Parameters all = parameters;
    all.push_back({"aid", vehicleId});
    rows.execute(all);
    // `take` gets one event per row and ends the reading by returning false, before another row is
    // fetched.
    while (rows.next() && take(ReadRefuelling(rows, 0))) {
    }
}

std::vector<TCarEvent> LoadRefuellingEvents(db::Transaction& transaction, int vehicleId, int missingVatRate) {
    return ReadRefuellings(transaction, vehicleId, nullptr, missingVatRate);
}

// `refuellings` must already be sorted by `HistoryOrder`, because the places are found by binary
// search.
void UpdateRefuellingEvents(db::Transaction& transaction, int vehicleId, const std::vector<int>& ids,
                            std::vector<TCarEvent>& refuellings, int missingVatRate) {
    if (ids.empty())
        return;
    const QSet<int> changed(ids.begin(), ids.end());
    // All the ids go first, so a deleted refuelling simply does not return and an edited one
    // leaves its old place. With readings 100, 200 and 300 on one day, changing 300 to 150 leaves
    // 100 and 200, and the event is then inserted before 200.
    std::erase_if(refuellings, [&](const TCarEvent& event) { return changed.contains(event.id); });
    // The rest stays in order, so each stored refuelling goes straight to its place.
    for (TCarEvent& event : ReadRefuellings(transaction, vehicleId, &ids, missingVatRate)) {
        const auto place = std::ranges::upper_bound(refuellings, HistoryOrder(event), std::less{}, HistoryOrder);
        refuellings.insert(place, std::move(event));
    }
}

VehicleHistory LoadVehicleHistory(db::Transaction& transaction, int vehicleId) {
    return {LoadRefuellingEvents(transaction, vehicleId), LoadOdometerExchanges(transaction, vehicleId)};
}

TConsumptionCalculator CalculateConsumption(VehicleHistory history) {
    TConsumptionCalculator calculator;
    for (const TVymenaTachoVstup& exchange : history.exchanges)
        calculator.addOdometerExchange(exchange.datum, exchange.tachoStare, exchange.tachoNove);
    for (TCarEvent& refuelling : history.refuellings)
        calculator.addRefuel(std::move(refuelling));
    // Exchanges and refuellings were added as two separate runs, so they are sorted before the
    // calculation.
    calculator.sortEvents();
    calculator.calculate();
    return calculator;
}

} // namespace karvon
