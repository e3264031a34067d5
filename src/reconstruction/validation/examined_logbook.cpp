#include "reconstruction/validation/examined_logbook.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "trips/trip.h"

namespace karvon {
namespace {

TJizdaValRec ReadTrip(const db::Row& row) {
    return {.Id = row.integer("id"),
            .Departure = row.dateTime("datum_odjezdu"),
            .Arrival = row.dateTime("datum_prijezdu"),
            .OdoStart = row.integer("tachometr_start"),
            .OdoEnd = row.integer("tachometr_cil"),
            .PlaceFrom = row.text("odkud").trimmed(),
            .Via = row.text("pres").trimmed(),
            .PlaceTo = row.text("kam").trimmed(),
            .HasPurpose = !row.text("ucel_jizdy").trimmed().isEmpty(),
            .Business = row.get<TripType>("typ_jizdy") == TripType::Business,
            .Private = row.get<TripType>("typ_jizdy") == TripType::Private,
            .PriceSource = row.get<FuelPriceSource>("zdroj_ceny_phm"),
            .AllowanceType = row.get<CompensationType>("typ_nahrady"),
            .PerKmRate = row.real("sazba_amortizace"),
            .StoredPerDiem = row.real("stravne"),
            .StoredTotal = row.real("celkova_nahrada"),
            .departureDay = row.date("datum_odjezdu"),
            .arrivalDay = row.date("datum_prijezdu")};
}

std::vector<TJizdaValRec> LoadTrips(db::Transaction& tx, int vehicleId, DateRange period, const VehicleDates& dates) {
    std::vector<TJizdaValRec> trips = tx.all(
        "SELECT id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil, odkud, pres, kam, ucel_jizdy, "
        "typ_jizdy, zdroj_ceny_phm, typ_nahrady, sazba_amortizace, stravne, celkova_nahrada FROM jizdy "
        "WHERE aid = :aid AND (datum_odjezdu < :beyond OR datum_prijezdu < :beyond) "
        "AND (datum_odjezdu >= :first_day OR datum_prijezdu >= :first_day)",
        {{"aid", vehicleId}, {"first_day", period.from}, {"beyond", period.to.addDays(1)}}, ReadTrip);
    // A trip that arrives before it departs touches the period only with one of its ends.
    std::erase_if(trips, [&](const TJizdaValRec& trip) {
        return trip.arrivalDay < period.from && trip.departureDay > period.to;
    });
    std::ranges::sort(trips, std::less{},
                      [](const TJizdaValRec& trip) { return std::tie(trip.Departure, trip.OdoStart, trip.Id); });
    for (TJizdaValRec& trip : trips)
        trip.owned = !dates.isBeforePurchase(trip.departureDay) && !dates.isAfterDecommissioning(trip.arrivalDay);
    return trips;
}

} // namespace

bool ExaminedLogbook::fuelCostMatters() const {
    return isCompanyVehicle() || std::ranges::any_of(trips, [](const TJizdaValRec& trip) {
               return trip.Business && trip.PriceSource == FuelPriceSource::FuelSrcReceipt;
           });
}

ExaminedLogbook LoadExaminedLogbook(db::Transaction& tx, int vehicleId, DateRange period) {
    ExaminedLogbook logbook{.vehicleId = vehicleId,
                            .period = period,
                            .today = Today(),
                            .jurisdiction = CurrentJurisdiction(),
                            .deviationPercent = settings::SuspiciousDeviation.get(),
                            .dates = LoadVehicleDates(tx, vehicleId),
                            .fuel = LoadFuelFacts(tx, vehicleId),
                            .owner =
                                tx.scalar<OwnerKind>("SELECT majitel FROM auta WHERE id = :id", {{"id", vehicleId}})
                                    .value_or(OwnerKind::Other),
                            .history = LoadVehicleHistory(tx, vehicleId)};
    logbook.trips = LoadTrips(tx, vehicleId, period, logbook.dates);
    for (TCarEvent& refuelling : logbook.history.refuellings) {
        refuelling.Town = refuelling.Town.trimmed();
        if (period.contains(refuelling.Date))
            logbook.refuellings.push_back(refuelling);
    }
    tx.forEach("SELECT id, sazba_dph FROM tankovani WHERE aid = :aid AND cena_cizi > 0.0001", {{"aid", vehicleId}},
               [&](const db::Row& row) { logbook.foreignVatRates.insert(row.integer(0), row.optional<int>(1)); });
    return logbook;
}

} // namespace karvon
