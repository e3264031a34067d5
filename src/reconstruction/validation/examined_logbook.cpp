#include "reconstruction/validation/examined_logbook.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "reconstruction/home_base.h"
#include "trips/trip.h"

namespace karvon {
namespace {

/// A trip that arrives before it departs can touch the period only with one of its ends.
bool Touches(const TReconTripPreview& trip, DateRange period) {
    return period.contains(trip.day()) || period.contains(trip.Arrival.date()) || trip.liesOn(period.from);
}

TJizdaValRec Examined(const TReconTripPreview& trip, const VehicleDates& dates) {
    const QDate arrivalDay = trip.Arrival.date();
    return {.Id = trip.TripId,
            .Departure = trip.Departure,
            .Arrival = trip.Arrival,
            .OdoStart = trip.OdoStart,
            .OdoEnd = trip.OdoEnd,
            .PlaceFrom = trip.FromPlace.trimmed(),
            .Via = trip.Via.trimmed(),
            .PlaceTo = trip.ToPlace.trimmed(),
            .HasPurpose = !IsBlank(trip.Purpose),
            .Business = trip.Business,
            .departureDay = trip.day(),
            .arrivalDay = arrivalDay,
            .owned = !dates.isBeforePurchase(trip.day()) && !dates.isAfterDecommissioning(arrivalDay)};
}

void LoadAllowances(db::Transaction& tx, ExaminedLogbook& logbook) {
    QHash<int, TJizdaValRec*> byId;
    for (TJizdaValRec& trip : logbook.trips)
        byId.insert(trip.Id, &trip);
    const auto read = [&](const db::Row& row) {
        TJizdaValRec* trip = byId.value(row.integer("id"));
        if (!trip)
            return;
        trip->Private = row.get<TripType>("typ_jizdy") == TripType::Private;
        trip->PriceSource = row.get<FuelPriceSource>("zdroj_ceny_phm");
        trip->AllowanceType = row.get<CompensationType>("typ_nahrady");
        trip->PerKmRate = row.real("sazba_amortizace");
        trip->StoredPerDiem = row.real("stravne");
        trip->StoredTotal = row.real("celkova_nahrada");
    };
    tx.forEach("SELECT id, typ_jizdy, zdroj_ceny_phm, typ_nahrady, sazba_amortizace, stravne, celkova_nahrada "
               "FROM jizdy WHERE aid = :aid AND (datum_odjezdu >= :first_day OR datum_prijezdu >= :first_day)",
               {{"aid", logbook.vehicleId}, {"first_day", logbook.period.from}}, read);
}

} // namespace

bool ExaminedLogbook::fuelCostMatters() const {
    return isCompanyVehicle() || std::ranges::any_of(trips, [](const TJizdaValRec& trip) {
               return trip.Business && trip.PriceSource == FuelPriceSource::FuelSrcReceipt;
           });
}

ValidationSettings ValidationSettings::Current(int vehicleId) {
    return {.today = Today(),
            .jurisdiction = CurrentJurisdiction(),
            .deviationPercent = settings::SuspiciousDeviation.get(),
            .vatPayer = VatPayer(),
            .savedHomeBase = SavedHomeBase(vehicleId)};
}

ExaminedLogbook LoadExaminedLogbook(db::Transaction& tx, int vehicleId, DateRange period, const VehicleRecords& records,
                                    const ValidationSettings& settings) {
    ExaminedLogbook logbook{.vehicleId = vehicleId,
                            .period = period,
                            .today = settings.today,
                            .jurisdiction = settings.jurisdiction,
                            .deviationPercent = settings.deviationPercent,
                            .vatPayer = settings.vatPayer,
                            .dates = records.dates,
                            .fuel = records.fuel,
                            .owner =
                                tx.scalar<OwnerKind>("SELECT majitel FROM auta WHERE id = :id", {{"id", vehicleId}})
                                    .value_or(OwnerKind::Other),
                            .history = records.history};
    for (const TReconTripPreview& trip : records.trips) {
        if (Touches(trip, period))
            logbook.trips.push_back(Examined(trip, records.dates));
    }
    LoadAllowances(tx, logbook);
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
