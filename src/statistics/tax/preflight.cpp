/*
 * Looks through the vehicles chosen for a tax pack for missing or doubtful data and words the
 * findings for the user. CheckVehicle gathers facts and counts in a TTaxPreflightItem, with no
 * regard to the taxpayer. PreflightChecker keeps these by vehicle and dates, and the free
 * functions turn the list into lines, a vehicle to open or a question. VAT status and chosen
 * reports come in at that last step, so changing them needs no new check. After trips, refuellings
 * or vehicles change, forget() must be called, or old results are shown.
 */
#include "statistics/tax/preflight.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "statistics/tax/records.h"
#include "trips/trip.h"

namespace karvon::tax {
namespace {

// Fills in the two trip counts. One pass over the trips both collects what the odometer check
// needs and counts missing purposes. item.vehicleId must be set before the call.
void CheckTrips(db::Transaction& tx, TTaxPreflightItem& item, DateRange dates) {
    std::vector<TJizdaKontrolaVstup> trips;
    tx.forEach("SELECT id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil, ucel_jizdy, typ_jizdy "
               "FROM jizdy WHERE " +
                   TripsOfPeriod,
               VehicleAndDays(item.vehicleId, dates), [&](const db::Row& row) {
                   trips.push_back({.id = row.integer("id"),
                                    .odjezd = row.dateTime("datum_odjezdu"),
                                    .prijezd = row.dateTime("datum_prijezdu"),
                                    .tachoStart = row.integer("tachometr_start"),
                                    .tachoCil = row.integer("tachometr_cil")});
                   const bool business = row.get<TripType>("typ_jizdy") == TripType::Business;
                   // A purpose of blanks alone counts as missing. Adding the bool adds 1 or 0.
                   item.tripsWithoutPurpose += business && row.text("ucel_jizdy").trimmed().isEmpty();
               });
    using enum TripAnomaly;
    // A finding adds at most 1, however many of the three flags it carries: one with both
    // OdometerGap and InvalidTrip counts once.
    for (const TJizdaKontrolaVysledek& finding : CheckRefuelOdometers(tx, item.vehicleId, trips, {.checkGaps = true}))
        item.odometerIssueCount += finding.priznaky.testAnyFlags(OdometerGap | OdometerOverlap | InvalidTrip);
}

/// As the pack loads them, a foreign refuelling without a stored rate counts at 0 % and stays in.
int CountForeignVatRefuellings(db::Transaction& tx, int vehicleId, DateRange dates) {
    // In SQL a comparison with NULL is not true, so rows without a foreign price or a rate drop
    // out of the count.
    return tx
        .scalar<int>("SELECT COUNT(*) FROM tankovani WHERE aid = :aid AND datum BETWEEN :od AND :do "
                     "AND cena_cizi > 0 AND sazba_dph > 0",
                     VehicleAndDays(vehicleId, dates))
        .value_or(0);
}

// Empty when the vehicle does not exist.
std::optional<TTaxPreflightItem> CheckVehicle(db::Transaction& tx, int vehicleId, DateRange dates) {
    const std::optional<TTaxVehicleInfo> vehicle = LoadVehicleInfo(tx, vehicleId);
    if (!vehicle)
        return std::nullopt;
    TTaxPreflightItem item{.vehicleId = vehicleId,
                           .vehicleCaption = vehicle->caption(),
                           .missingPlate = vehicle->plate.isEmpty(),
                           .missingVin = vehicle->vin.isEmpty(),
                           .periodLockDate = vehicle->periodLockDate};
    // A trailer keeps false and 0 in these fields, so it raises no complaint about consumption,
    // trips or refuelling.
    if (!vehicle->isTrailer()) {
        item.missingNormConsumption = vehicle->normConsumption <= 0;
        item.foreignVatRefuels = CountForeignVatRefuellings(tx, vehicleId, dates);
        CheckTrips(tx, item, dates);
    }
    return item;
}

// Missing fields share one line; each other kind of problem gets its own, with its count. An item
// without problems gives an empty list, on which PreflightLines relies for its [OK] line.
QStringList ProblemsOf(const TTaxPreflightItem& item, bool vatPayer) {
    QStringList missing;
    if (item.missingPlate)
        missing << lng::Dialogs("dlgTaxFieldSPZ");
    if (item.missingVin)
        missing << lng::Dialogs("dlgTaxFieldVIN");
    if (item.missingNormConsumption)
        missing << lng::Dialogs("dlgTaxFieldNormCons");

    const QString& vehicle = item.vehicleCaption;
    QStringList problems;
    if (!missing.isEmpty())
        problems << lng::Dialogs("dlgTaxPreflightMissingFields").format(vehicle, missing.join(", "));
    if (item.odometerIssueCount > 0)
        problems << lng::Dialogs("dlgTaxPreflightOdoGaps").format(vehicle, item.odometerIssueCount);
    if (item.tripsWithoutPurpose > 0)
        problems << lng::Dialogs("dlgTaxPreflightMissingPurpose").format(vehicle, item.tripsWithoutPurpose);
    // The stored count does not depend on the VAT status, which is applied here.
    if (vatPayer && item.foreignVatRefuels > 0)
        problems << lng::Dialogs("dlgTaxPreflightForeignVat").format(vehicle, item.foreignVatRefuels);
    return problems;
}

QString LockInfo(const TTaxPreflightItem& item) {
    if (!item.periodLockDate.isValid())
        return lng::Dialogs("dlgTaxPreflightNoLock").format(item.vehicleCaption);
    return lng::Dialogs("dlgTaxPreflightLockInfo").format(item.vehicleCaption, FormatDate(item.periodLockDate));
}

} // namespace

TTaxPreflightList PreflightChecker::preflight(db::Connection& db, const std::vector<int>& vehicleIds, DateRange dates) {
    db::Transaction tx(db);
    TTaxPreflightList items;
    for (const int vehicleId : vehicleIds) {
        // Both dates belong to the key, as the counts hold for one period alone. Results for other
        // periods stay beside it.
        const std::tuple key(vehicleId, dates.from, dates.to);
        auto result = known_.find(key);
        // An empty result is stored too, so an id without a vehicle is not looked up again; the
        // test below leaves it out of the list.
        if (result == known_.end())
            result = known_.emplace(key, CheckVehicle(tx, vehicleId, dates)).first;
        if (result->second)
            items.push_back(*result->second);
    }
    return items;
}

QStringList PreflightLines(const TTaxPreflightList& items, bool vatPayer) {
    QStringList lines;
    for (const TTaxPreflightItem& item : items) {
        for (const QString& problem : ProblemsOf(item, vatPayer))
            lines << "[!] " + problem;
    }
    // This must come before the blank line and the lock lines, which would make the list non-empty
    // and suppress the [OK].
    if (lines.isEmpty())
        lines << "[OK] " + lng::Dialogs("dlgTaxPreflightOK").text();
    lines << QString();
    for (const TTaxPreflightItem& item : items)
        lines << "[i] " + LockInfo(item);
    return lines;
}

// A vehicle that lacks just a plate, VIN or consumption is passed over.
std::optional<int> FirstVehicleToValidate(const TTaxPreflightList& items, bool vatPayer) {
    const auto found = std::ranges::find_if(items, [&](const TTaxPreflightItem& item) {
        return item.hasTripProblems() || (vatPayer && item.foreignVatRefuels > 0);
    });
    return found == items.end() ? std::nullopt : std::optional(found->vehicleId);
}

std::optional<QString> PreflightQuestion(const TTaxPreflightList& items, const TTaxExportOptions& options) {
    // Trip problems count for the logbook and travel reports, and with proportional fuel costs
    // even when neither is chosen.
    const bool tripsMatter = options.reports.testAnyFlags(TaxReportLogbook | TaxReportTravel) ||
                             options.fuelMode == FuelCostMode::Proportional;
    const bool vatMatters = options.taxpayer.vatPayer && options.reports.testFlag(TaxReportFuel);
    int odometerIssues = 0;
    int withoutPurpose = 0;
    int foreignVat = 0;
    // Vehicles with 2 and 1 odometer issues make 3, or 0 if tripsMatter is false.
    for (const TTaxPreflightItem& item : items) {
        odometerIssues += tripsMatter ? item.odometerIssueCount : 0;
        withoutPurpose += tripsMatter ? item.tripsWithoutPurpose : 0;
        foreignVat += vatMatters ? item.foreignVatRefuels : 0;
    }
    // Missing plates, VINs and consumptions lead to no question; they show in PreflightLines.
    if (odometerIssues == 0 && withoutPurpose == 0 && foreignVat == 0)
        return std::nullopt;

    QString question = lng::Dialogs("dlgTaxConfirmExportWithErrors").format(odometerIssues, withoutPurpose);
    if (foreignVat > 0) {
        constexpr TextKey ForeignVatWarning = lng::Dialogs(
            "dlgTaxConfirmForeignVatWarn",
            "Zahraniční tankování v cizí měně s nenulovou DPH: %d× (budou vyřazena z tuzemské rekapitulace DPH).");
        question += "\n\n" + ForeignVatWarning.format(foreignVat);
    }
    return question;
}

} // namespace karvon::tax
