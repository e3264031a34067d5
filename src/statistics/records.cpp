/*
 * Turns rows of the database into the plain structures that the statistics count from, on the
 * transaction that the caller passes in and with nothing kept between calls. Readers limited to
 * one vehicle build their condition with VehicleRows, which binds the vehicle as aid and, when a
 * period is given, its bounds as od and po. Trips share TripSelect and ReadTrip, so both trip
 * loaders give the same reading of a row. For kilometres around a period, LastReadingDayBefore
 * first finds the day to set out from.
 */
#include "statistics/records.h"

#include "foundation/common/vat.h"
#include "foundation/vehicle_rules/consumption_rules.h"
#include "registers/lookups.h"
#include "statistics/arithmetic.h"
#include "trips/trip.h"

#include <QSet>

namespace karvon::stats {
namespace {

/// Selects one vehicle's rows of a period, by a column of dates or of moments.
struct VehicleRows {
    // Both days of the period belong to it. The upper bound is the day after, compared with <, so
    // that moments late on the last day count: for 1 to 31 March the condition ends before 1
    // April, and a trip at 23:30 on 31 March is in.
    VehicleRows(int vehicleId, const QString& dateColumn, std::optional<DateRange> period)
        : parameters{{"aid", vehicleId}} {
        // Without a period only the vehicle limits the rows, and od and po are not bound.
        if (!period)
            return;
        where += QString(" AND %1 >= CAST(:od AS DATE) AND %1 < CAST(:po AS DATE)").arg(dateColumn);
        parameters.push_back({"od", period->from});
        // The day after the last day must not pass the latest date that SQL can hold.
        parameters.push_back({"po", std::min(period->to.addDays(1), QDate(9999, 12, 31))});
    }

    // Starts with a complete condition, so that the constructor and the callers can append further
    // ones with AND.
    QString where = " WHERE aid = :aid";
    db::Parameters parameters;
};

TAutoZaklad ReadVehicle(const db::Row& row) {
    // The text is kept as it was entered, beside the number parsed from it.
    const QString rated = row.text("spotreba").trimmed();
    return {.id = row.integer("id"),
            .name = row.text("nazev").trimmed(),
            .plate = row.text("spz").trimmed(),
            .vin = row.text("vin").trimmed(),
            .yearMade = row.integer("vyrobeno"),
            .purchaseDate = row.date("koupeno"),
            .purchasePrice = row.real("cena"),
            .tankVolume = row.integer("nadrz"),
            .reserveVolume = row.real("rezerva"),
            .odometer = row.integer("tachometr"),
            .vehicleTypeId = row.integer("typ_vozidla"),
            .vehicleTypeName = row.text("typ_nazev").trimmed(),
            .ownerName = row.text("majitel").trimmed(),
            .engineSize = row.integer("motorizace"),
            .fuelName = row.text("palivo").trimmed(),
            .ratedConsumptionText = rated,
            .ratedConsumption = ParseConsumptionText(rated),
            .decommissioned = row.integer("vyrazeno") == 1};
}

// Column must follow the order of the fields in TripSelect, since nothing checks the names.
Trip ReadTrip(const db::Row& row) {
    // By position: a fleet has hundreds of thousands of trips.
    enum Column : int { Departure, Arrival, Start, End, Type, Allowance, Driver };
    constexpr double msecsPerMinute = 60'000;
    const QDateTime departure = row.dateTime(Departure);
    // A trip without an arrival ends at its departure and so takes 0 minutes.
    const QDateTime arrival = row.isNull(Arrival) ? departure : row.dateTime(Arrival);
    // From 8:00 to 9:30 there are 5,400,000 ms, which makes 90 minutes. An arrival before the
    // departure would give a negative time and counts as 0.
    return {.start = {departure.date(), row.integer(Start)},
            .end = {arrival.date(), row.integer(End)},
            .minutes = std::max(0, RoundHalfEven(static_cast<double>(departure.msecsTo(arrival)) / msecsPerMinute)),
            .business = row.get<TripType>(Type) == TripType::Business,
            .allowance = row.real(Allowance),
            .driverId = row.integer(Driver)};
}

// Ends before WHERE, so that VehicleRows::where can follow directly.
const QString TripSelect = "SELECT datum_odjezdu, datum_prijezdu, tachometr_start, tachometr_cil, typ_jizdy, "
                           "celkova_nahrada, rid FROM jizdy";

/// The latest day before `day` on which a trip left a reading, read from the indexes by vehicle and day.
std::optional<QDate> LastReadingDayBefore(db::Transaction& tx, int vehicleId, QDate day) {
    // Start and end readings may lie on different days, so departures and arrivals are searched
    // apart, each query stopping at its first row.
    const db::Parameters parameters{{"aid", vehicleId}, {"od", day}};
    const auto readDay = [](const db::Row& row) { return row.date(0); };
    // A trip without an arrival leaves its end reading on the day it set out.
    const std::optional<QDate> departure =
        tx.first("SELECT FIRST 1 datum_odjezdu FROM jizdy WHERE aid = :aid AND datum_odjezdu < CAST(:od AS DATE) "
                 "AND (tachometr_start > 0 OR (datum_prijezdu IS NULL AND tachometr_cil > 0)) "
                 "ORDER BY aid DESC, datum_odjezdu DESC, tachometr_cil DESC",
                 parameters, readDay);
    // Here the end reading counts on the day of arrival, whichever day the trip set out.
    const std::optional<QDate> arrival =
        tx.first("SELECT FIRST 1 datum_prijezdu FROM jizdy WHERE aid = :aid AND datum_prijezdu < CAST(:od AS DATE) "
                 "AND datum_odjezdu IS NOT NULL AND tachometr_cil > 0 "
                 "ORDER BY aid DESC, datum_prijezdu DESC, tachometr_cil DESC",
                 parameters, readDay);
    // With a departure on 25 February and an arrival on 27 February, the 27th is the latest day.
    if (departure && arrival)
        return std::max(*departure, *arrival);
    // Empty when neither query found a day.
    return departure ? departure : arrival;
}

// Of items with the same id, the last one gives the name.
QHash<int, QString> NamesById(const LookupItems& items) {
    QHash<int, QString> names;
    for (const LookupItem& item : items)
        names.insert(item.id, item.name.trimmed());
    return names;
}

// A repair can name up to five expenses. The ids are gathered over all periods, because a repair
// may be dated outside the period of its expense.
QSet<int> LoadRepairExpenseIds(db::Transaction& tx, int vehicleId) {
    QSet<int> ids;
    tx.forEach("SELECT vid, vid2, vid3, vid4, vid5 FROM opravy WHERE aid = :aid", {{"aid", vehicleId}},
               [&](const db::Row& row) {
                   for (int column = 0; column < row.columnCount(); ++column) {
                       // An empty column must be skipped, or it would enter the set as id 0.
                       if (!row.isNull(column))
                           ids.insert(row.integer(column));
                   }
               });
    return ids;
}

} // namespace

// The left joins keep a vehicle whose type, owner or fuel is not found. The type's name needs its
// alias because both tables have a column typ_vozidla, and the id settles the order of equal
// names.
std::vector<TAutoZaklad> LoadVehicles(db::Transaction& tx) {
    return tx.all(
        "SELECT a.id, a.nazev, a.spz, a.vin, a.vyrobeno, a.koupeno, a.cena, a.nadrz, a.rezerva, a.tachometr, "
        "a.typ_vozidla, a.motorizace, a.spotreba, a.vyrazeno, t.typ_vozidla AS typ_nazev, m.majitel, p.palivo "
        "FROM auta a LEFT JOIN typy_vozidel t ON t.id = a.typ_vozidla "
        "LEFT JOIN majitele m ON m.id = a.majitel LEFT JOIN paliva p ON p.id = a.palivo "
        "ORDER BY a.nazev, a.id",
        {}, ReadVehicle);
}

Names LoadNames(db::Transaction& tx) {
    // The order must match the fields of Names: all three have the same type, so a swap would
    // still compile.
    return {NamesById(LoadCodeItems(tx, codes::Stations)), NamesById(LoadCodeItems(tx, codes::ExpenseCategories)),
            NamesById(LoadDriverItems(tx))};
}

std::vector<TCarEvent> LoadRefuellings(db::Transaction& tx, int vehicleId, int defaultVatRate) {
    return LoadRefuellingEvents(tx, vehicleId, defaultVatRate);
}

std::vector<Trip> LoadTrips(db::Transaction& tx, int vehicleId, std::optional<DateRange> period, StatTripKind kind) {
    VehicleRows rows(vehicleId, "datum_odjezdu", period);
    if (kind != StatTripKind::All) {
        // A trip without a type is compared as 0. A bare NULL would match neither kind and drop
        // out of both.
        rows.where += " AND COALESCE(typ_jizdy, 0) = :typ";
        rows.parameters.push_back({"typ", kind == StatTripKind::Business ? TripType::Business : TripType::Private});
    }
    // Matters when no period is given, as a comparison with the bounds already drops a missing
    // departure.
    return tx.all(TripSelect + rows.where + " AND datum_odjezdu IS NOT NULL", rows.parameters, ReadTrip);
}

std::vector<Trip> LoadTripsAroundPeriod(db::Transaction& tx, int vehicleId, DateRange period) {
    // Without an earlier reading the days read begin with the period itself, and the first query
    // is skipped.
    const QDate since = LastReadingDayBefore(tx, vehicleId, period.from).value_or(period.from);
    std::vector<Trip> trips;
    if (since < period.from) {
        // Ends the day before the period, because LoadTrips reads the departures within it.
        const VehicleRows before(vehicleId, "datum_odjezdu", DateRange{since, period.from.addDays(-1)});
        trips = tx.all(TripSelect + before.where, before.parameters, ReadTrip);
    }
    // Those that set out outside the days read and arrive within them.
    const VehicleRows arriving(vehicleId, "datum_prijezdu", DateRange{since, period.to});
    // Uses the bounds that are already bound for the arrivals. Excluding departures between them
    // keeps trips from being read twice. For March with a last reading on 25 February, this adds a
    // trip that left on 20 February and arrived on 2 March.
    tx.forEach(TripSelect + arriving.where +
                   " AND (datum_odjezdu < CAST(:od AS DATE) OR datum_odjezdu >= CAST(:po AS DATE))",
               arriving.parameters, [&](const db::Row& row) { trips.push_back(ReadTrip(row)); });
    return trips;
}

std::vector<Expense> LoadExpenses(db::Transaction& tx, int vehicleId, const TStatParams& params, int defaultVatRate) {
    const QSet<int> repairExpenses = LoadRepairExpenseIds(tx, vehicleId);
    const auto read = [&](const db::Row& row) {
        // Only a missing rate is replaced; a stored rate of 0 stays 0.
        const int rate = row.optional<int>("sazba_dph").value_or(defaultVatRate);
        return Expense{.date = row.date("datum"),
                       .amount = VatModeAmount(row.real("cena"), row.real("cena_bez_dph"), rate, params.withoutVat),
                       .categoryId = row.integer("typ"),
                       .forRepair = repairExpenses.contains(row.integer("id"))};
    };
    const VehicleRows rows(vehicleId, "datum", params.range);
    auto expenses =
        tx.all("SELECT id, datum, cena, cena_bez_dph, sazba_dph, typ FROM vydaje" + rows.where, rows.parameters, read);
    // Expenses of one day keep the order in which the query returned them.
    std::ranges::stable_sort(expenses, std::less{}, &Expense::date);
    return expenses;
}

int CountRepairs(db::Transaction& tx, int vehicleId, std::optional<DateRange> period) {
    const VehicleRows rows(vehicleId, "datum", period);
    return tx.scalar<int>("SELECT COUNT(*) FROM opravy" + rows.where, rows.parameters).value_or(0);
}

std::vector<Income> LoadIncomes(db::Transaction& tx, int vehicleId, std::optional<DateRange> period) {
    const VehicleRows rows(vehicleId, "datum", period);
    return tx.all("SELECT datum, cena FROM prijmy" + rows.where, rows.parameters, [](const db::Row& row) {
        return Income{row.date("datum"), row.real("cena")};
    });
}

std::vector<TStatVernostProgramItem> LoadLoyaltyPoints(db::Transaction& tx) {
    // The sum can outgrow an int, so it is read as a wider number and then brought into range.
    return tx.all("SELECT nazev, SUM(body) FROM body GROUP BY nazev ORDER BY nazev", {}, [](const db::Row& row) {
        return TStatVernostProgramItem{row.text(0).trimmed(), ClampToInt(row.bigint(1))};
    });
}

} // namespace karvon::stats
