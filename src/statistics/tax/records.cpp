/*
 * Reads the trips, refuellings and expenses of one vehicle and period into rows ready for the
 * reports. Each loader runs one query and hands its database rows to a reader that trims texts and
 * settles the amounts. Stored figures are checked or completed on the way: AllowanceCalculator
 * computes the allowances of business trips again, SplitVat fills in a missing net, and a unit
 * price that contradicts its receipt is replaced. The SQL column aliases tie queries and readers
 * together, so a rename has to be made in both.
 */
#include "statistics/tax/records.h"

#include "foundation/common/units.h"
#include "foundation/lang/texts.h"
#include "registers/lookups.h"
#include "trips/rates/travel_rates.h"
#include "trips/trip.h"

#include <algorithm>
#include <cmath>

namespace karvon::tax {
namespace {

/// How far a stored total may be from the recomputed one, and a stored unit price from its receipt's total.
constexpr double AllowanceTolerance = 0.01;
// In money, measured on the whole receipt and not on the price per unit.
constexpr double ReceiptTolerance = 0.05;

// Serves trips and refuellings alike, as both queries give the driver under these aliases.
QString DriverName(const db::Row& row) {
    return PersonName(row.text("rid_jmeno"), row.text("rid_prijmeni"));
}

// If one part is empty, joining the two gives the other alone, without brackets.
QString ContactName(const db::Row& row) {
    const QString company = row.text("firma_nazev").trimmed();
    const QString person = PersonName(row.text("kon_jmeno"), row.text("kon_prijmeni"));
    return company.isEmpty() || person.isEmpty() ? company + person : company + " (" + person + ')';
}

// The allowance fields keep their defaults here; AllowanceCalculator::complete fills them for
// business trips.
TTaxTripRow ReadTrip(const db::Row& row) {
    const int start = row.integer("tachometr_start");
    const int end = row.integer("tachometr_cil");
    // The subtraction is done in 64 bits, as two int readings can differ by more than an int
    // holds. From 120500 to 120480 is -20, which becomes a distance of 0, while both readings are
    // kept as stored.
    return {.id = row.integer("id"),
            .departure = row.dateTime("datum_odjezdu"),
            .arrival = row.dateTime("datum_prijezdu"),
            .placeFrom = row.text("odkud").trimmed(),
            .placeTo = row.text("kam").trimmed(),
            .via = row.text("pres").trimmed(),
            .contact = ContactName(row),
            .purpose = row.text("ucel_jizdy").trimmed(),
            .note = row.text("poznamka").trimmed(),
            .driver = DriverName(row),
            .business = row.get<TripType>("typ_jizdy") == TripType::Business,
            .odoStart = start,
            .odoEnd = end,
            .distance = std::max(ClampToInt(qint64(end) - start), 0)};
}

/// Trips from before the type was stored have amounts without one.
CompensationType AllowanceType(const db::Row& row) {
    using enum CompensationType;
    // A stored per diem type wins. Otherwise one positive amount is enough: a row with stravne 100
    // and zeros elsewhere gets PerDiemPrivateVehicle, a row of zeros PerDiemNone.
    const auto stored = row.get<CompensationType>("typ_nahrady");
    if (stored == PerDiemPrivateVehicle || stored == PerDiemCompanyVehicle)
        return stored;
    const auto amounts = {"sazba_amortizace", "cena_phm", "stravne", "vedlejsi_vydaje", "celkova_nahrada"};
    const bool hasAmounts = std::ranges::any_of(amounts, [&](const char* column) { return row.real(column) > 0; });
    return hasAmounts ? PerDiemPrivateVehicle : PerDiemNone;
}

// A stored total of 0 is not compared. Any other must be off from both total and rawTotal() to
// count as different.
bool Differs(double storedTotal, const TTripCompensation& allowance) {
    // Rounding the difference first keeps binary noise from tipping one cent over the limit:
    // 512.01 against 512.00 passes, 512.03 does not.
    const auto isFar = [&](double total) { return Round2(std::abs(storedTotal - total)) > AllowanceTolerance; };
    return storedTotal > 0 && isFar(allowance.total) && isFar(allowance.rawTotal());
}

/// Works the allowances of one vehicle's business trips out anew.
class AllowanceCalculator {
public:
    // country_ must stay declared before roundingRules_ and selfEmployed_, since members are
    // initialised in the order of declaration and both read it.
    AllowanceCalculator(const db::Connection& db, const TTaxVehicleInfo& vehicle, const TTaxExportOptions& options)
        : ratesDirectory_(RatesDirectory(db)), country_(options.taxpayer.jurisdiction),
          roundingRules_(DefaultRates(country_)), ratedConsumption_(vehicle.normConsumption),
          selfEmployed_(options.selfEmployed && country_ == Jurisdiction::CZ) {}

    // Needs a trip already filled by ReadTrip, as its times and distance go into the computation.
    void complete(TTaxTripRow& trip, const db::Row& row) const {
        const TTripCompensationInput input = inputOf(trip, row);
        trip.allowance = allowanceOf(input, row.real("stravne"));
        trip.freeMeals = input.freeMeals;
        trip.fuelPriceSource = input.fuelPriceSource;
        // A rate, price or consumption is passed on just when its part of the allowance came out
        // above 0, so a row shows no rate that had no effect.
        if (trip.allowance.basic > 0)
            trip.perKmRate = input.perKmRate;
        if (trip.allowance.fuel > 0) {
            trip.fuelPrice = input.fuelPrice;
            trip.consumption = input.consumption;
        }
        // Follows the type and not the amount, so a trip can have an allowance that comes to 0.
        trip.hasAllowance = input.type != CompensationType::PerDiemNone;
        trip.totalDiffers = Differs(row.real("celkova_nahrada"), trip.allowance);
    }

private:
    TTripCompensationInput inputOf(const TTaxTripRow& trip, const db::Row& row) const {
        // The trip's own consumption comes first; with 0 there and 6.5 rated for the vehicle, 6.5
        // is used.
        const double consumption = row.real("spotreba_phm");
        return {.type = AllowanceType(row),
                .departure = trip.departure,
                .arrival = trip.arrival,
                .distance = trip.distance,
                .freeMeals = row.integer("bezplatna_jidla"),
                .fuelPriceSource = row.get<FuelPriceSource>("zdroj_ceny_phm"),
                .perKmRate = row.real("sazba_amortizace"),
                .fuelPrice = row.real("cena_phm"),
                .consumption = consumption > 0 ? consumption : ratedConsumption_,
                .incidentals = row.real("vedlejsi_vydaje"),
                .selfEmployed = selfEmployed_};
    }

    TTripCompensation allowanceOf(const TTripCompensationInput& input, double storedPerDiem) const {
        // The departure date picks the rates, though the period picks trips by arrival. A trip
        // from 31 December to 1 January is loaded with the new year but takes the rates of 31
        // December.
        const TTripCompensation computed =
            CalcTripCompensation(GetTravelRates(ratesDirectory_, country_, input.departure.date()), input);
        // A stored meal allowance above 0 replaces the computed one. Passing computed.perDiem
        // otherwise sends both cases through the same roundingRules_.
        const TTripCompensation allowance =
            WithKeptPerDiem(roundingRules_, computed, storedPerDiem > 0 ? storedPerDiem : computed.perDiem);
        return allowance.rawTotal() > 0 ? allowance : TTripCompensation();
    }

    QString ratesDirectory_;
    Jurisdiction country_;
    TSazbyNahrad roundingRules_; ///< Those of the taxpayer's country, whichever country a rate file names.
    double ratedConsumption_;
    bool selfEmployed_;
};

/// A stored net amount of 0 is as good as none; it would turn the whole total into VAT.
VatAmounts SplitVat(double gross, double storedNet, int rate) {
    // The net is derived from the rounded total, so the parts fit it to the cent. A gross of
    // 121.00 at 21 % without a stored net gives 100.00 net and 21.00 VAT.
    const double total = Round2(gross);
    const double net = storedNet != 0 ? Round2(storedNet) : NetFromGross(total, rate);
    return {net, VatAmount(net, total), total};
}

/// The stored price, unless it is in another currency or unit, or does not give the total.
double UnitPriceOf(const TTaxFuelRow& fuel, double stored) {
    // Without a volume or a total there is nothing to divide, and the stored price stays.
    if (fuel.litres <= Negligible || fuel.total <= 0)
        return stored;
    const double volume = fuel.litres * VolumeFactor();
    // With a volume factor of 1, 40 litres at a stored 38.50 make 1540.00. Against a total of
    // 1500.00 that is 40.00 off, so the price becomes 37.50.
    return fuel.isForeign() || std::abs(stored * volume - fuel.total) > ReceiptTolerance ? fuel.total / volume : stored;
}

// The order of steps matters: isForeign() needs foreignAmount, the VAT rate needs isForeign() and
// the date, SplitVat needs the rate, and the unit price needs litres and total.
TTaxFuelRow ReadRefuelling(const db::Row& row, Jurisdiction country) {
    TTaxFuelRow fuel;
    fuel.date = row.date("datum");
    fuel.odometer = row.integer("tachometr");
    fuel.station = row.text("pumpa_nazev").trimmed();
    fuel.place = row.text("mesto").trimmed();
    fuel.fuelName = row.text("palivo_nazev").trimmed();
    fuel.litres = row.real("litru");
    fuel.paymentType = row.text("platba_nazev").trimmed();
    fuel.driver = DriverName(row);
    if (row.real("cena_cizi") > Negligible) {
        fuel.foreignCurrency = row.text("cena_mena").trimmed().toUpper();
        fuel.foreignAmount = Round2(row.real("cena_cizi"));
        fuel.exchangeRate = row.real("kurz");
    }
    // A stored 0 is kept as a rate; the fallback applies when no rate is stored.
    fuel.vatRate = row.optional<int>("sazba_dph").value_or(fuel.isForeign() ? 0 : StatutoryVatRate(country, fuel.date));
    // The three amounts start at 0, so adding fills them.
    fuel += SplitVat(row.real("celkova_cena"), row.real("cena_bez_dph"), fuel.vatRate);
    fuel.unitPrice = UnitPriceOf(fuel, row.real("cena_za_l"));
    return fuel;
}

TTaxExpenseRow ReadExpense(const db::Row& row) {
    const QString category = row.text("ktg_popis").trimmed();
    const int rate = row.integer("sazba_dph");
    // The braces take the VatAmounts base first, then the members as declared, so reordering the
    // fields of TTaxExpenseRow means reordering this list.
    return {SplitVat(row.real("cena"), row.real("cena_bez_dph"), rate), row.date("datum"),
            category.isEmpty() ? lng::Other("Undefined").text() : category, row.text("popis").trimmed(), rate};
}

} // namespace

VatAmounts& VatAmounts::operator+=(const VatAmounts& other) {
    // Rounding at each step keeps binary fractions from piling up over many rows.
    net = Round2(net + other.net);
    vat = Round2(vat + other.vat);
    total = Round2(total + other.total);
    return *this;
}

std::vector<TTaxTripRow> LoadTripRows(db::Transaction& tx, const TTaxVehicleInfo& vehicle,
                                      const TTaxExportOptions& options) {
    const AllowanceCalculator allowances(tx.connection(), vehicle, options);
    // The period filter sits in a subquery on jizdy alone, since TripsOfPeriod names its columns
    // without a table and the joins could make them ambiguous. The LEFT JOINs keep trips with no
    // driver, contact or company.
    std::vector<TTaxTripRow> trips = tx.all(
        "SELECT j.id, j.datum_odjezdu, j.datum_prijezdu, j.tachometr_start, j.tachometr_cil, j.odkud, j.kam, j.pres, "
        "j.ucel_jizdy, j.typ_jizdy, j.poznamka, j.typ_nahrady, j.bezplatna_jidla, j.zdroj_ceny_phm, "
        "j.sazba_amortizace, j.cena_phm, j.spotreba_phm, j.stravne, j.vedlejsi_vydaje, j.celkova_nahrada, "
        "r.jmeno AS rid_jmeno, r.prijmeni AS rid_prijmeni, k.jmeno AS kon_jmeno, k.prijmeni AS kon_prijmeni, "
        "f.nazev AS firma_nazev FROM (SELECT * FROM jizdy WHERE " +
            TripsOfPeriod +
            ") j LEFT JOIN ridici r ON r.id = j.rid LEFT JOIN kontakty k ON k.id = j.kid "
            "LEFT JOIN firmy f ON f.id = k.firma",
        VehicleAndDays(vehicle.id, options.dates), [&](const db::Row& row) {
            TTaxTripRow trip = ReadTrip(row);
            if (trip.business)
                allowances.complete(trip, row);
            return trip;
        });
    // Trips departing at the same moment go by odometer, then id, so the order is fixed.
    std::ranges::sort(trips, std::less{},
                      [](const TTaxTripRow& trip) { return std::tie(trip.departure, trip.odoStart, trip.id); });
    return trips;
}

std::vector<TTaxFuelRow> LoadFuelRows(db::Transaction& tx, int vehicleId, const TTaxExportOptions& options) {
    // The LEFT JOINs keep a refuelling whose station, fuel, payment type or driver is not set.
    return tx.all(
        "SELECT t.datum, t.tachometr, t.litru, t.cena_za_l, t.celkova_cena, t.cena_bez_dph, t.sazba_dph, t.mesto, "
        "t.cena_mena, t.cena_cizi, t.kurz, p.nazev AS pumpa_nazev, np.nazev AS palivo_nazev, "
        "tp.typ_platby AS platba_nazev, r.jmeno AS rid_jmeno, r.prijmeni AS rid_prijmeni FROM tankovani t "
        "LEFT JOIN pumpy p ON p.id = t.pumpa LEFT JOIN nazvy_paliv np ON np.id = t.phm "
        "LEFT JOIN typy_plateb tp ON tp.id = t.zpusob_platby LEFT JOIN ridici r ON r.id = t.rid "
        "WHERE t.aid = :aid AND t.datum BETWEEN :od AND :do ORDER BY t.datum, t.tachometr, t.id",
        VehicleAndDays(vehicleId, options.dates),
        [&](const db::Row& row) { return ReadRefuelling(row, options.taxpayer.jurisdiction); });
}

std::vector<TTaxExpenseRow> LoadExpenseRows(db::Transaction& tx, int vehicleId, DateRange dates) {
    // Expenses and their categories both have a column popis; the alias ktg_popis keeps them
    // apart.
    return tx.all("SELECT v.datum, v.popis, v.cena, v.cena_bez_dph, v.sazba_dph, tv.popis AS ktg_popis FROM vydaje v "
                  "LEFT JOIN typy_vydaju tv ON tv.id = v.typ "
                  "WHERE v.aid = :aid AND v.datum BETWEEN :od AND :do ORDER BY v.datum, v.id",
                  VehicleAndDays(vehicleId, dates), ReadExpense);
}

} // namespace karvon::tax
