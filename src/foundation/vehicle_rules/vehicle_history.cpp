#include "foundation/vehicle_rules/vehicle_history.h"

#include "foundation/vehicle_rules/consumption_rules.h"

#include <algorithm>

namespace karvon {
namespace {

TCarEvent ReadRefuelling(const db::Row& row, int missingVatRate) {
    return {.Id = row.integer("id"),
            .Date = row.date("datum"),
            .Odometer = row.integer("tachometr"),
            .Litres = row.real("litru"),
            .FullTank = IsFullTankMark(row.text("plna")),
            .TotalPrice = row.real("celkova_cena"),
            .PricePerLitre = row.real("cena_za_l"),
            .PriceWithoutVat = row.real("cena_bez_dph"),
            .VatRate = row.optional<int>("sazba_dph").value_or(missingVatRate),
            .Note = row.text("poznamky"),
            .Town = row.text("mesto"),
            .DriverId = row.integer("rid"),
            .FuelId = row.integer("phm"),
            .StationId = row.integer("pumpa"),
            .PaymentMethod = row.integer("zpusob_platby")};
}

} // namespace

std::vector<TCarEvent> LoadRefuellingEvents(db::Transaction& transaction, int vehicleId, int missingVatRate) {
    std::vector<TCarEvent> refuellings = transaction.all(
        "SELECT id, datum, tachometr, litru, plna, celkova_cena, cena_za_l, cena_bez_dph, sazba_dph, "
        "poznamky, mesto, rid, phm, pumpa, zpusob_platby FROM tankovani WHERE aid = :aid",
        {{"aid", vehicleId}}, [missingVatRate](const db::Row& row) { return ReadRefuelling(row, missingVatRate); });
    std::ranges::sort(refuellings, std::less{},
                      [](const TCarEvent& event) { return std::tie(event.Date, event.Odometer, event.Id); });
    return refuellings;
}

VehicleHistory LoadVehicleHistory(db::Transaction& transaction, int vehicleId) {
    return {LoadRefuellingEvents(transaction, vehicleId), LoadOdometerExchanges(transaction, vehicleId)};
}

TConsumptionCalculator CalculateConsumption(VehicleHistory history) {
    TConsumptionCalculator calculator;
    for (const TVymenaTachoVstup& exchange : history.exchanges)
        calculator.AddOdometerExchange(exchange.Datum, exchange.TachoStare, exchange.TachoNove);
    for (TCarEvent& refuelling : history.refuellings)
        calculator.AddRefuel(std::move(refuelling));
    calculator.SortEvents();
    calculator.Calculate();
    return calculator;
}

} // namespace karvon
