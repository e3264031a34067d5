/*
 * Gathers what the checks read about one vehicle and period into a single ExaminedLogbook.
 * Allowances arrive on a separate path: the reader that columns() returns fills a map while the
 * vehicle's trips are being read, and fill() later copies the entries into the trips that were
 * kept. The trip records must therefore have been read with those columns before
 * LoadExaminedLogbook runs. The home base and the reference consumption are still unset in the
 * logbook it returns.
 */
#include "reconstruction/validation/examined_logbook.h"

#include "foundation/common/clock.h"
#include "foundation/common/settings/general.h"
#include "reconstruction/home_base.h"
#include "trips/trip.h"

namespace karvon {
namespace {

/// A trip that arrives before it departs can touch the period only with one of its ends.
bool Touches(const TReconTripPreview& trip, DateRange period) {
    // The last test is for a trip that spans the whole period: with a period of 1 to 31 May, one
    // from 28 April to 2 June has neither end inside but lies on 1 May.
    return period.contains(trip.day()) || period.contains(trip.arrival.date()) || trip.liesOn(period.from);
}

// Leaves the allowance fields at their defaults for fill() to set. A trip is owned only if it
// departs no earlier than the purchase and arrives no later than the decommissioning, so one that
// straddles either day counts as not owned.
TJizdaValRec Examined(const TReconTripPreview& trip, const VehicleDates& dates) {
    const QDate arrivalDay = trip.arrival.date();
    return {.id = trip.tripId,
            .departure = trip.departure,
            .arrival = trip.arrival,
            .odoStart = trip.odoStart,
            .odoEnd = trip.odoEnd,
            .placeFrom = trip.fromPlace.trimmed(),
            .via = trip.via.trimmed(),
            .placeTo = trip.toPlace.trimmed(),
            .hasPurpose = !IsBlank(trip.purpose),
            .business = trip.business,
            .departureDay = trip.day(),
            .arrivalDay = arrivalDay,
            .owned = !dates.isBeforePurchase(trip.day()) && !dates.isAfterDecommissioning(arrivalDay)};
}

} // namespace

// The returned reader holds a pointer to this object, which must stay alive and in place until the
// trips have been read.
TripExtras TripAllowances::columns() {
    // By position, as this runs for every trip of the vehicle.
    return {"typ_jizdy, zdroj_ceny_phm, typ_nahrady, sazba_amortizace, stravne, celkova_nahrada",
            [this](const db::Row& row) {
                // The offsets follow the order of the column list above, so a column added or
                // moved there has to be matched here. Column 0 is the trip's id.
                constexpr int First = TripExtras::FirstColumn;
                byTrip_.insert(row.integer(0), {.isPrivate = row.get<TripType>(First) == TripType::Private,
                                                .priceSource = row.get<FuelPriceSource>(First + 1),
                                                .type = row.get<CompensationType>(First + 2),
                                                .perKmRate = row.real(First + 3),
                                                .perDiem = row.real(First + 4),
                                                .total = row.real(First + 5)});
            }};
}

void TripAllowances::fill(TJizdaValRec& trip) const {
    const auto allowance = byTrip_.find(trip.id);
    // A trip without an entry keeps its defaults: not private, and all amounts zero.
    if (allowance == byTrip_.end())
        return;
    trip.isPrivate = allowance->isPrivate;
    trip.priceSource = allowance->priceSource;
    trip.allowanceType = allowance->type;
    trip.perKmRate = allowance->perKmRate;
    trip.storedPerDiem = allowance->perDiem;
    trip.storedTotal = allowance->total;
}

// A single business trip settled by receipts is enough, whoever owns the vehicle.
bool ExaminedLogbook::fuelCostMatters() const {
    return isCompanyVehicle() || std::ranges::any_of(trips, [](const TJizdaValRec& trip) {
               return trip.business && trip.priceSource == FuelPriceSource::FuelSrcReceipt;
           });
}

ValidationSettings ValidationSettings::current(int vehicleId) {
    // Read once and handed on, so that every check of a run compares with the same day and the
    // same settings.
    return {.today = Today(),
            .jurisdiction = CurrentJurisdiction(),
            .deviationPercent = settings::SuspiciousDeviation.get(),
            .vatPayer = VatPayer(),
            .savedHomeBase = SavedHomeBase(vehicleId)};
}

ExaminedLogbook LoadExaminedLogbook(db::Transaction& tx, int vehicleId, DateRange period, const VehicleRecords& records,
                                    const TripAllowances& allowances, const ValidationSettings& settings) {
    // The history is copied whole, as it is changed below while the records are const. An owner
    // that the query does not yield becomes Other, which no check treats as a firm.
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
    // Keeps the order of the records, on which the comparison of neighbouring trips depends.
    for (const TReconTripPreview& trip : records.trips) {
        if (Touches(trip, period)) {
            logbook.trips.push_back(Examined(trip, records.dates));
            allowances.fill(logbook.trips.back());
        }
    }
    // Trims the towns of the whole history, and does so before copying, so that both lists hold
    // the same text.
    for (TCarEvent& refuelling : logbook.history.refuellings) {
        refuelling.town = refuelling.town.trimmed();
        if (period.contains(refuelling.date))
            logbook.refuellings.push_back(refuelling);
    }
    // Covers the vehicle's whole life, not just the period. A missing entry means that no foreign
    // price was stored, while an entry without a value means a foreign price with no rate;
    // CheckForeignVat tells the two apart.
    tx.forEach("SELECT id, sazba_dph FROM tankovani WHERE aid = :aid AND cena_cizi > 0.0001", {{"aid", vehicleId}},
               [&](const db::Row& row) { logbook.foreignVatRates.insert(row.integer(0), row.optional<int>(1)); });
    return logbook;
}

} // namespace karvon
