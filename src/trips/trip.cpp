/*
 * Moves trips between the logbook table, its table of incidental expenses and the Trip structure,
 * and derives new trips from existing ones. Loading reads the row first, then fills in the driver,
 * the customer and the expense items. Saving first reduces the allowance to what its types call
 * for, then writes the row, and then the expenses that refer to its id. Proposed, copied and
 * return trips carry id 0 until they are saved. The functions that use the database work within
 * the caller's transaction, so a row and its expenses are committed or rolled back together.
 */
#include "trips/trip.h"

#include "foundation/common/clock.h"
#include "foundation/lang/texts.h"
#include "registers/lookups.h"
#include "registers/record_rules.h"

namespace karvon {
namespace {

// A stored code below 0 becomes 0 and one above `last` becomes `last`, so the cast cannot give a
// value beyond that range.
template <typename Code>
Code ReadCode(const db::Row& row, const char* column, Code last) {
    return static_cast<Code>(std::clamp(row.integer(column), 0, static_cast<int>(last)));
}

TripAllowance ReadAllowance(const db::Row& row) {
    return {.type = ReadCode(row, "typ_nahrady", CompensationType::PerDiemCompanyVehicle),
            .fuelPriceSource = ReadCode(row, "zdroj_ceny_phm", FuelPriceSource::FuelSrcCompanyCard),
            .travelOrder = row.text("id_cp"),
            .freeMeals = row.integer("bezplatna_jidla"),
            .perKmRate = row.real("sazba_amortizace"),
            .fuelPrice = row.real("cena_phm"),
            .consumption = row.real("spotreba_phm"),
            .perDiem = row.real("stravne"),
            .incidentals = row.real("vedlejsi_vydaje"),
            .total = row.real("celkova_nahrada")};
}

// Fills only what the row itself holds: the driver and the customer get just their ids, and the
// allowance has no items until `LoadTrip` adds them. A stored type other than Business is read as
// Private.
Trip ReadTrip(const db::Row& row) {
    return {.id = row.integer("id"),
            .vehicleId = row.integer("aid"),
            .departure = row.dateTime("datum_odjezdu"),
            .arrival = row.dateTime("datum_prijezdu"),
            .startOdometer = row.integer("tachometr_start"),
            .endOdometer = row.integer("tachometr_cil"),
            .from = row.text("odkud"),
            .via = row.text("pres"),
            .to = row.text("kam"),
            .purpose = row.text("ucel_jizdy"),
            .note = row.text("poznamka"),
            .type = row.get<TripType>("typ_jizdy") == TripType::Business ? TripType::Business : TripType::Private,
            .driver = {row.integer("rid")},
            .customer = {row.integer("kid")},
            .allowance = ReadAllowance(row),
            .batchId = row.integer("davka_id")};
}

/// Without the inputs that took no part in the total.
TripAllowance AllowanceToStore(const Trip& trip) {
    TripAllowance allowance = trip.allowance;
    // The default allowance also has no items, so saving such a trip over an older state removes
    // its stored expenses and adds none.
    if (trip.type != TripType::Business || allowance.type == CompensationType::PerDiemNone)
        return {};
    // This must come before the test of the price source below. Setting the company card here
    // makes that test clear the fuel price and the consumption as well, so a company vehicle keeps
    // none of the three vehicle inputs. The total is left as the caller worked it out.
    if (allowance.type == CompensationType::PerDiemCompanyVehicle) {
        allowance.fuelPriceSource = FuelPriceSource::FuelSrcCompanyCard;
        allowance.perKmRate = 0;
    }
    if (allowance.fuelPriceSource == FuelPriceSource::FuelSrcCompanyCard)
        allowance.fuelPrice = allowance.consumption = 0;
    return allowance;
}

// Shared by saving and by making a trip private, so that both write the same set of columns. A
// blank travel order is stored as NULL and a negative meals value as 0.
void AddAllowanceColumns(db::Parameters& columns, const TripAllowance& allowance) {
    const QString travelOrder = allowance.travelOrder.trimmed();
    columns.insert(columns.end(), {{"id_cp", travelOrder.isEmpty() ? db::Value() : db::Value(travelOrder)},
                                   {"typ_nahrady", allowance.type},
                                   {"bezplatna_jidla", std::max(allowance.freeMeals, 0)},
                                   {"zdroj_ceny_phm", allowance.fuelPriceSource},
                                   {"sazba_amortizace", allowance.perKmRate},
                                   {"cena_phm", allowance.fuelPrice},
                                   {"spotreba_phm", allowance.consumption},
                                   {"stravne", allowance.perDiem},
                                   {"vedlejsi_vydaje", allowance.incidentals},
                                   {"celkova_nahrada", allowance.total}});
}

void DeleteIncidentals(db::Transaction& tx, int tripId) {
    tx.execute("DELETE FROM jizdy_vydaje WHERE jid = :jid", {{"jid", tripId}});
}

} // namespace

QString TripTypeName(TripType type) {
    return TripTypeNames().value(static_cast<int>(type));
}

QStringList TripTypeNames() {
    return {lng::Other("PrivateTrip"), lng::Other("BusinessTrip")};
}

Trip ProposeTrip(db::Transaction& tx, int vehicleId, int afterTripId) {
    const QDateTime now = Now();
    // Seconds are dropped, so a trip proposed at 14:37:52 starts at 14:37:00.
    const QDateTime minute = WallTime(now.date(), QTime(now.time().hour(), now.time().minute()));
    // Each query uses only one of the two parameters passed below. Among trips with the same
    // latest arrival, the highest end reading wins. A vehicle without trips gives no value, which
    // leaves the start reading untyped.
    const char* query = afterTripId > 0 ? "SELECT tachometr_cil FROM jizdy WHERE id = :id"
                                        : "SELECT FIRST 1 tachometr_cil FROM jizdy WHERE aid = :aid "
                                          "ORDER BY datum_prijezdu DESC, tachometr_cil DESC";
    return {.vehicleId = vehicleId,
            .departure = minute,
            .arrival = minute,
            .startOdometer = tx.scalar<int>(query, {{"id", afterTripId}, {"aid", vehicleId}})};
}

// The source is taken by value, so the caller's trip stays unchanged. Id 0 makes a later save
// insert a new row, and batch 0 marks the copy as not generated. Moments, readings and the rest of
// the allowance, with its items, are kept.
Trip CopyOfTrip(Trip source, int vehicleId) {
    source.id = source.batchId = 0;
    source.vehicleId = vehicleId;
    source.allowance.travelOrder.clear();
    return source;
}

// A trip from 8:00 to 10:30 with readings 1000 to 1120 gives a return from 10:30 to 13:00 with
// readings 1120 to 1240. The waypoint stays, and the two ends are swapped.
Trip ReturnOfTrip(const Trip& source, int vehicleId) {
    Trip back = CopyOfTrip(source, vehicleId);
    // Held in 64 bits because doubling a large reading could overflow an int before `ClampToInt`
    // limits the result. A missing reading counts as 0 here, though the start reading of the
    // return stays missing.
    const qint64 end = source.endOdometer.value_or(0);
    back.departure = source.arrival;
    back.arrival = source.arrival.addMSecs(source.departure.msecsTo(source.arrival));
    back.startOdometer = source.endOdometer;
    back.endOdometer = ClampToInt(2 * end - source.startOdometer.value_or(0));
    std::swap(back.from, back.to);
    // Only the kind of compensation and the vehicle's rates carry over. Meals, per diem, expenses
    // and total belong to the outward trip and start again from their defaults.
    back.allowance = {.type = source.allowance.type,
                      .fuelPriceSource = source.allowance.fuelPriceSource,
                      .perKmRate = source.allowance.perKmRate,
                      .fuelPrice = source.allowance.fuelPrice,
                      .consumption = source.allowance.consumption};
    return back;
}

std::optional<Trip> LoadTrip(db::Transaction& tx, int id) {
    std::optional<Trip> trip = tx.first("SELECT * FROM jizdy WHERE id = :id", {{"id", id}}, ReadTrip);
    // An unknown id gives an empty result, and then none of the further queries run.
    if (trip) {
        trip->driver = LoadDriverItem(tx, trip->driver.id);
        trip->customer = LoadContactItem(tx, trip->customer.id);
        trip->allowance.items = tx.all("SELECT popis, castka FROM jizdy_vydaje WHERE jid = :jid ORDER BY id",
                                       {{"jid", id}}, [](const db::Row& row) {
                                           return TVedlejsiVydajPolozka{row.text(0), row.real(1)};
                                       });
    }
    return trip;
}

int SaveTrip(db::Transaction& tx, const Trip& trip) {
    // The row and the expense items below must both come from this reduced allowance; items taken
    // from the trip itself would be stored even for a private one.
    const TripAllowance allowance = AllowanceToStore(trip);
    db::Parameters columns{{"aid", trip.vehicleId},
                           {"rid", db::IdOrNull(trip.driver.id)},
                           {"kid", db::IdOrNull(trip.customer.id)},
                           {"datum_odjezdu", trip.departure},
                           {"datum_prijezdu", trip.arrival},
                           {"tachometr_start", trip.startOdometer.value_or(0)},
                           {"tachometr_cil", trip.endOdometer.value_or(0)},
                           {"odkud", trip.from},
                           {"kam", trip.to},
                           {"pres", trip.via},
                           {"ucel_jizdy", trip.purpose},
                           {"typ_jizdy", trip.type},
                           {"poznamka", trip.note},
                           {"davka_id", db::IdOrNull(trip.batchId)}};
    AddAllowanceColumns(columns, allowance);
    const int id = StoreRecord(tx, "jizdy", trip.id, std::move(columns));
    // Expenses are replaced as a whole: the old rows go before the present items are inserted,
    // otherwise each save would add them again. A new trip has none to delete.
    if (trip.id > 0)
        DeleteIncidentals(tx, id);
    for (const TVedlejsiVydajPolozka& item : allowance.items)
        tx.insert("jizdy_vydaje", {{"jid", id}, {"popis", item.description}, {"castka", item.amount}});
    return id;
}

// An empty list changes nothing.
void DeleteTrips(db::Transaction& tx, const std::vector<int>& ids) {
    for (const int id : ids)
        tx.remove("jizdy", id);
}

void ChangeTrip(db::Transaction& tx, int id, const TripChanges& changes) {
    // Without this return, a bulk edit that changes nothing would still clear the batch below.
    if (changes == TripChanges())
        return;
    // The batch is cleared with whatever else changes, since a trip edited by hand no longer
    // counts as generated.
    db::Parameters columns{{"davka_id", std::nullopt}};
    // A change without a value adds no column, so the update leaves the stored value alone. An
    // empty text is a value and does overwrite it.
    const auto set = [&](const char* column, const auto& change, auto toValue) {
        if (change)
            columns.push_back({column, toValue(*change)});
    };
    set("odkud", changes.from, std::identity());
    set("pres", changes.via, std::identity());
    set("kam", changes.to, std::identity());
    set("ucel_jizdy", changes.purpose, std::identity());
    set("poznamka", changes.note, std::identity());
    set("typ_jizdy", changes.type, std::identity());
    set("kid", changes.customerId, db::IdOrNull);
    set("rid", changes.driverId, db::IdOrNull);
    // A change without a type never equals Private, so the allowance is cleared only when the edit
    // itself makes the trip private. The default allowance resets its columns, and the expense
    // rows, which lie in their own table, are deleted separately.
    if (changes.type == TripType::Private) {
        AddAllowanceColumns(columns, {});
        DeleteIncidentals(tx, id);
    }
    tx.update("jizdy", id, columns);
}

} // namespace karvon
