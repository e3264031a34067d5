#include "statistics/tax/preflight.h"

#include "foundation/common/formats.h"
#include "foundation/lang/texts.h"
#include "foundation/vehicle_rules/trip_anomalies.h"
#include "statistics/tax/records.h"
#include "trips/trip.h"

namespace karvon::tax {
namespace {

void CheckTrips(db::Transaction& tx, TTaxPreflightItem& item, DateRange dates) {
    std::vector<TJizdaKontrolaVstup> trips;
    tx.forEach("SELECT id, datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil, ucel_jizdy, typ_jizdy "
               "FROM jizdy WHERE " +
                   TripsOfPeriod,
               VehicleAndDays(item.VehicleId, dates), [&](const db::Row& row) {
                   trips.push_back({.Id = row.integer("id"),
                                    .Odjezd = row.dateTime("datum_odjezdu"),
                                    .Prijezd = row.dateTime("datum_prijezdu"),
                                    .TachoStart = row.integer("tachometr_start"),
                                    .TachoCil = row.integer("tachometr_cil")});
                   const bool business = row.get<TripType>("typ_jizdy") == TripType::Business;
                   item.TripsWithoutPurpose += business && row.text("ucel_jizdy").trimmed().isEmpty();
               });
    using enum TripAnomaly;
    for (const TJizdaKontrolaVysledek& finding : CheckRefuelOdometers(tx, item.VehicleId, trips, {.checkGaps = true}))
        item.OdometerIssueCount += finding.Priznaky.testAnyFlags(OdometerGap | OdometerOverlap | InvalidTrip);
}

/// A refuelling without a stored rate may well have carried VAT, so it counts.
int CountForeignVatRefuellings(db::Transaction& tx, int vehicleId, DateRange dates) {
    return tx
        .scalar<int>("SELECT COUNT(*) FROM tankovani WHERE aid = :aid AND datum BETWEEN :od AND :do "
                     "AND cena_cizi > 0 AND (sazba_dph IS NULL OR sazba_dph > 0)",
                     VehicleAndDays(vehicleId, dates))
        .value_or(0);
}

std::optional<TTaxPreflightItem> CheckVehicle(db::Transaction& tx, int vehicleId, DateRange dates) {
    const std::optional<TTaxVehicleInfo> vehicle = LoadVehicleInfo(tx, vehicleId);
    if (!vehicle)
        return std::nullopt;
    TTaxPreflightItem item{.VehicleId = vehicleId,
                           .VehicleCaption = vehicle->caption(),
                           .MissingPlate = vehicle->Plate.isEmpty(),
                           .MissingVin = vehicle->Vin.isEmpty(),
                           .PeriodLockDate = vehicle->PeriodLockDate};
    if (!vehicle->isTrailer()) {
        item.MissingNormConsumption = vehicle->NormConsumption <= 0;
        item.ForeignVatRefuels = CountForeignVatRefuellings(tx, vehicleId, dates);
        CheckTrips(tx, item, dates);
    }
    return item;
}

QStringList ProblemsOf(const TTaxPreflightItem& item, bool vatPayer) {
    QStringList missing;
    if (item.MissingPlate)
        missing << lng::Dialogs("dlgTaxFieldSPZ");
    if (item.MissingVin)
        missing << lng::Dialogs("dlgTaxFieldVIN");
    if (item.MissingNormConsumption)
        missing << lng::Dialogs("dlgTaxFieldNormCons");

    const QString& vehicle = item.VehicleCaption;
    QStringList problems;
    if (!missing.isEmpty())
        problems << lng::Dialogs("dlgTaxPreflightMissingFields").format(vehicle, missing.join(", "));
    if (item.OdometerIssueCount > 0)
        problems << lng::Dialogs("dlgTaxPreflightOdoGaps").format(vehicle, item.OdometerIssueCount);
    if (item.TripsWithoutPurpose > 0)
        problems << lng::Dialogs("dlgTaxPreflightMissingPurpose").format(vehicle, item.TripsWithoutPurpose);
    if (vatPayer && item.ForeignVatRefuels > 0)
        problems << lng::Dialogs("dlgTaxPreflightForeignVat").format(vehicle, item.ForeignVatRefuels);
    return problems;
}

QString LockInfo(const TTaxPreflightItem& item) {
    if (!item.PeriodLockDate.isValid())
        return lng::Dialogs("dlgTaxPreflightNoLock").format(item.VehicleCaption);
    return lng::Dialogs("dlgTaxPreflightLockInfo").format(item.VehicleCaption, FormatDate(item.PeriodLockDate));
}

} // namespace

TTaxPreflightList PreflightChecker::Preflight(db::Connection& db, const std::vector<int>& vehicleIds, DateRange dates) {
    db::Transaction tx(db);
    TTaxPreflightList items;
    for (const int vehicleId : vehicleIds) {
        const std::tuple key(vehicleId, dates.from, dates.to);
        auto result = known_.find(key);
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
    if (lines.isEmpty())
        lines << "[OK] " + lng::Dialogs("dlgTaxPreflightOK").text();
    lines << QString();
    for (const TTaxPreflightItem& item : items)
        lines << "[i] " + LockInfo(item);
    return lines;
}

std::optional<int> FirstVehicleToValidate(const TTaxPreflightList& items, bool vatPayer) {
    const auto found = std::ranges::find_if(items, [&](const TTaxPreflightItem& item) {
        return item.hasTripProblems() || (vatPayer && item.ForeignVatRefuels > 0);
    });
    return found == items.end() ? std::nullopt : std::optional(found->VehicleId);
}

std::optional<QString> PreflightQuestion(const TTaxPreflightList& items, const TTaxExportOptions& options) {
    const bool tripsMatter = options.Reports.testAnyFlags(TaxReportLogbook | TaxReportTravel) ||
                             options.FuelMode == FuelCostMode::Proportional;
    const bool vatMatters = options.Taxpayer.VatPayer && options.Reports.testFlag(TaxReportFuel);
    int odometerIssues = 0;
    int withoutPurpose = 0;
    int foreignVat = 0;
    for (const TTaxPreflightItem& item : items) {
        odometerIssues += tripsMatter ? item.OdometerIssueCount : 0;
        withoutPurpose += tripsMatter ? item.TripsWithoutPurpose : 0;
        foreignVat += vatMatters ? item.ForeignVatRefuels : 0;
    }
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
