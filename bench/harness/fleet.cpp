/*
 * Writes the database that the benchmarks run on: registers of drivers, contacts and companies,
 * then the vehicles, each with its trips, refuellings, expenses and deadlines. `CachedFleet` keeps
 * one file for each data version and scale and has `WriteFleet` make it when it is absent. A
 * `VehicleLife` goes through one vehicle's years day by day; its trips move the odometer and bring
 * on refuellings and expenses at fixed intervals. The random draws of a vehicle come from one
 * engine seeded with its number, so the same code gives it the same life again.
 */
#include "harness/fleet.h"

#include "foundation/common/clock.h"
#include "foundation/common/files.h"
#include "foundation/common/numbers.h"
#include "foundation/db/schema.h"

#include <QCoreApplication>
#include <QFile>

#include <iostream>
#include <random>

namespace karvon::bench {
namespace {

/// Raise it with every change of the data, so that kept databases are written anew.
constexpr int FleetVersion = 4;

// At scale 1; each other vehicle makes a fifth of it, 4,000. One trip in ten brings a refuelling
// and one in ten an expense, so this vehicle gets 2,000 of each.
constexpr int TripsOfFirstVehicle = 20'000;
constexpr int TripsPerRefuelling = 10;
constexpr int TripsPerExpense = 10;
constexpr int DriverCount = 24;
constexpr int ContactCount = 60;
constexpr int VatRate = 21;

// `tank` is in litres and `consumption` in litres per 100 km, as the sums for a refuelling use
// them.
struct Model {
    const char* name;
    bool diesel;
    int tank;
    double consumption;
};

struct Town {
    const char* name;
    int km; ///< From the firm's seat.
};

struct Cost {
    const char* description;
    // The id that the category gets in the database: its place in `Categories`, counted from 0,
    // plus 2.
    int category;
    // Includes VAT; a stored expense differs from it by up to a quarter.
    int amount;
};

constexpr auto Seat = "Praha";
constexpr std::array Models{Model{"Škoda Octavia", true, 60, 5.6},    Model{"Škoda Fabia", false, 55, 5.4},
                            Model{"Ford Transit", true, 90, 8.9},     Model{"Hyundai i30", false, 65, 6.6},
                            Model{"Volkswagen Caddy", true, 65, 6.4}, Model{"Toyota Corolla", false, 55, 5.1}};
constexpr std::array Towns{Town{"Říčany", 23},         Town{"Kladno", 31},         Town{"Beroun", 33},
                           Town{"Mělník", 37},         Town{"Benešov", 45},        Town{"Příbram", 60},
                           Town{"Kolín", 62},          Town{"Mladá Boleslav", 63}, Town{"Kutná Hora", 74},
                           Town{"Ústí nad Labem", 89}, Town{"Čelákovice", 29},     Town{"Slaný", 35}};
constexpr std::array Purposes{"Jednání se zákazníkem", "Servisní zásah", "Rozvoz zboží",   "Nákup materiálu",
                              "Kontrola stavby",       "Školení",        "Předání zakázky"};
constexpr std::array FirstNames{"Jan", "Petr", "Jiří", "Tomáš", "Lukáš", "Ondřej", "Šimon"};
constexpr std::array Surnames{"Novák",  "Svoboda", "Dvořák", "Černý",   "Procházka", "Kučera",
                              "Veselý", "Horák",   "Žák",    "Chalupa", "Říha"};
constexpr std::array Companies{"Stavby Vltava s.r.o.", "Elektro Šťastný", "Pekárna U Mlýna", "Logistika Sever a.s.",
                               "Čisté okno s.r.o."};
/// They follow the seeded category, so their ids start at 2.
constexpr std::array Categories{"Servis", "Pojištění", "Parkování a mýto", "Mytí", "Příslušenství"};
constexpr std::array Costs{Cost{"Výměna oleje a filtrů", 2, 3200}, Cost{"Brzdové destičky", 2, 2400},
                           Cost{"Povinné ručení", 3, 1500},        Cost{"Parkovné", 4, 120},
                           Cost{"Dálniční známka", 4, 440},        Cost{"Mycí linka", 5, 220},
                           Cost{"Směs do ostřikovačů", 6, 150},    Cost{"Stěrače", 6, 560}};

double WithoutVat(double gross) {
    // The `100.0` matters: in whole numbers 21 / 100 would be 0 and no tax would come off. A gross
    // 1210 gives 1000.
    return Round2(gross / (1 + VatRate / 100.0));
}

/// The standard distributions differ between libraries; the engine's own numbers do not.
class Dice {
public:
    explicit Dice(int seed) : engine_(seed) {}

    // Both ends can come up: `between(-20, 300)` has 321 outcomes. `high` must not be below `low`;
    // one less would already divide by zero.
    int between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
    bool oneIn(int count) { return between(1, count) == 1; }
    // Drawn in tenths of a percent, so 8 percent gives a factor from 0.92 to 1.08.
    double around(double value, int percent) { return value * (1 + between(-10 * percent, 10 * percent) / 1000.0); }
    const auto& pick(const auto& items) { return items[engine_() % items.size()]; }

private:
    // Each draw moves it on, so adding, dropping or reordering one changes the later data of the
    // vehicle and calls for a new `FleetVersion`.
    std::mt19937 engine_;
};

// Has to run before the vehicles are written: trips and expenses refer to drivers, contacts and
// categories by ids worked out from the counts above, not read back from these inserts.
void AddRegisters(db::Transaction& tx) {
    const auto person = [](int number) -> db::Parameters {
        // The 7 first names and 11 surnames share no factor, so a full name comes up again only
        // after 77 numbers.
        return {{"jmeno", FirstNames[number % FirstNames.size()]}, {"prijmeni", Surnames[number % Surnames.size()]}};
    };
    for (const char* category : Categories)
        tx.insert("typy_vydaju", {{"popis", category}});
    for (const char* company : Companies)
        tx.insert("firmy", {{"nazev", company}, {"adresa_mesto", Seat}});
    for (int number = 0; number < DriverCount; ++number)
        tx.insert("ridici", person(number));
    for (int number = 0; number < ContactCount; ++number) {
        // The shift by 3 gives a contact another name than the driver with the same number.
        db::Parameters contact = person(number + 3);
        contact.insert(contact.end(), {{"firma", 1 + number % Companies.size()},
                                       {"telefon_mobilni", QString::number(602'100'200 + 1371 * number)},
                                       {"adresa_mesto", Towns[number % Towns.size()].name}});
        tx.insert("kontakty", contact);
    }
}

/// Ten years of one vehicle: return trips from the seat, and everything else on the way.
class VehicleLife {
public:
    // `addVehicle` already reads the dice, the model and the odometer. Members are initialised in
    // the order of their declaration, so `id_` must stay declared after those three.
    VehicleLife(db::Transaction& tx, int number, int scale)
        : tx_(tx), dice_(number), model_(Models[(number - 1) % Models.size()]), scale_(scale),
          tripCount_(TripsOfFirstVehicle * scale / (number == FirstVehicle ? 1 : 5)),
          driver_(1 + (number - 1) % DriverCount), odometer_(dice_.between(10, 40'000)), refuelledAt_(odometer_),
          id_(addVehicle(number)) {}

    void live() {
        const qint64 days = FleetYears.from.daysTo(FleetYears.to) + 1;
        for (int day = 0; day < days; ++day) {
            today_ = FleetYears.from.addDays(day);
            // Makes the trips still missing from the total due by this evening. Dividing before
            // doubling keeps that total even, so that trips come in pairs. With 20,000 trips over
            // 3,650 days, the first day is due 10,000 / 3,650 = 2 pairs, or 4 trips; the second is
            // due 5 pairs, or 10 trips, and makes the other 6. The last day reaches the full
            // count.
            drive(static_cast<int>((day + 1) * (tripCount_ / 2) / days * 2) - tripsMade_);
            // After the day's trips, so that these records take the odometer as it stands in the
            // evening.
            if (today_.day() == 10)
                addMonthlyRecords();
        }
        // `today_` now stays on the last day, from which the deadlines are counted.
        addDeadlines();
    }

private:
    // Stores the odometer as it stood before the first trip, and returns the id that the vehicle's
    // other records carry.
    int addVehicle(int number) {
        return tx_.insert("auta", {{"nazev", QString("%1 %2").arg(model_.name).arg(number, 2, 10, QChar('0'))},
                                   {"spz", QString("%1AK %2").arg(1 + number % 9).arg(dice_.between(1000, 9999))},
                                   {"vyrobeno", FleetYears.from.year() - 1},
                                   {"koupeno", FleetYears.from.addDays(-number)},
                                   {"cena", 1000 * dice_.between(380, 900)},
                                   {"nadrz", model_.tank},
                                   {"tachometr", odometer_},
                                   {"typ_vozidla", model_.tank > 80 ? 2 : 1},
                                   {"motorizace", model_.diesel ? 1968 : 1498},
                                   {"palivo", model_.diesel ? 2 : 1},
                                   {"majitel", 2},
                                   {"spotreba", QString::number(model_.consumption)},
                                   {"zimni_priplatek", 10}});
    }

    void drive(int trips) {
        constexpr int WorkingMinutes = 14 * 60;
        // Each pass makes two trips, so `trips` must be even. On a day with 0 the body is not
        // entered, and nothing is divided by `trips`.
        for (int trip = 0; trip < trips; trip += 2) {
            // Four trips share the 840 minutes in slots of 210: the pairs leave at 6:00 and 13:00,
            // each up to 52 minutes later by chance, and each way back starts one slot after the
            // way out.
            const int slot = WorkingMinutes / trips;
            const Town& town = dice_.pick(Towns);
            // A larger scale makes trips shorter as it makes them more numerous, so the distance
            // driven stays about the same: 45 km become 4 at scale 10. The least is 1 km, so that
            // the odometer moves on every trip.
            const int km = std::max(1, town.km / scale_);
            const char* purpose = dice_.oneIn(6) ? nullptr : dice_.pick(Purposes);
            const QDateTime departure =
                WallTime(today_, {6, 0}).addSecs(60 * (trip * slot + dice_.between(0, slot / 4)));
            addTrip(departure, Seat, town.name, km, purpose);
            addTrip(departure.addSecs(60 * slot), town.name, Seat, km, purpose);
        }
    }

    /// A trip without a purpose is private.
    void addTrip(const QDateTime& departure, const char* from, const char* to, int km, const char* purpose) {
        // A paid trip refunds wear and fuel for each km, rounded up to a whole amount. For 45 km
        // at 5.6 litres that is 45 * (5.6 + 36.5 * 5.6 / 100) = 343.98, stored as 344.
        constexpr double Rate = 5.6;
        constexpr double FuelPrice = 36.5;
        if (dice_.oneIn(2000))
            odometer_ += dice_.between(2, 15); // Somebody forgot to write a trip down.
        // `exchange` returns the old reading as the start and leaves the new one in `odometer_`,
        // so the next trip begins where this one ended.
        const int start = std::exchange(odometer_, odometer_ + km);
        // Only trips with a purpose are paid. Without one `oneIn` is not called, which uses up no
        // draw.
        const bool paid = purpose && dice_.oneIn(4);
        const auto ifPaid = [&](double value) { return paid ? value : 0.0; };
        tx_.insert("jizdy",
                   {{"aid", id_},
                    {"rid", dice_.oneIn(5) ? dice_.between(1, DriverCount) : driver_},
                    {"kid", db::IdOrNull(purpose && dice_.oneIn(3) ? dice_.between(1, ContactCount) : 0)},
                    {"datum_odjezdu", departure},
                    {"datum_prijezdu", departure.addSecs(60 * (km + dice_.between(1, 1 + km / 8)))},
                    {"tachometr_start", start},
                    {"tachometr_cil", odometer_},
                    {"odkud", from},
                    {"kam", to},
                    {"pres", ""},
                    {"ucel_jizdy", purpose ? purpose : "Soukromá jízda"},
                    {"typ_jizdy", purpose != nullptr},
                    {"poznamka", dice_.oneIn(12) ? "Objížďka, kolona na výjezdu" : ""},
                    {"typ_nahrady", paid},
                    {"bezplatna_jidla", 0},
                    {"zdroj_ceny_phm", 0},
                    {"sazba_amortizace", ifPaid(Rate)},
                    {"cena_phm", ifPaid(FuelPrice)},
                    {"spotreba_phm", ifPaid(model_.consumption)},
                    {"stravne", 0},
                    {"vedlejsi_vydaje", 0},
                    {"celkova_nahrada", ifPaid(std::ceil(km * (Rate + FuelPrice * model_.consumption / 100)))}});
        ++tripsMade_;
        // Trips 1, 11, 21 and so on are ways out, as each pair begins with an odd number. The
        // refuelling therefore happens in the town visited, not at the seat, and at the reading
        // just reached.
        if (tripsMade_ % TripsPerRefuelling == 1)
            addRefuelling(to);
        if (tripsMade_ % TripsPerExpense == 0)
            addExpense(dice_.pick(Costs));
    }

    void addRefuelling(const char* town) {
        constexpr int Natural95 = 2;
        constexpr int Diesel = 4;
        const bool winter = today_.month() <= 2 || today_.month() == 12;
        // The distance since the last refuelling; the current reading becomes the start of the
        // next one.
        const int km = odometer_ - std::exchange(refuelledAt_, odometer_);
        // Adds to what an earlier partial filling left open. In winter the car burns 8 percent
        // more: 450 km at 5.6 litres make 25.2, or 27.2 in winter, before chance varies them.
        missingLitres_ += dice_.around(km * model_.consumption / 100 * (winter ? 1.08 : 1), 8);
        // Once more than 45 percent of the tank is missing it is always filled up, for a tank of
        // 60 above 27 litres. Below that one filling in four is partial and covers 70 percent of
        // what is missing.
        const bool full = missingLitres_ > model_.tank * 0.45 || !dice_.oneIn(4);
        const double litres = Round2(missingLitres_ * (full ? 1 : 0.7));
        // A full tank leaves only the rounding of `litres` behind, a partial one the rest for next
        // time.
        missingLitres_ -= litres;
        // Rises by 0.9 a year: around 29.5 in the first year and 37.6 in the tenth.
        const double price = RoundTo(dice_.around(29.5 + 0.9 * (today_.year() - FleetYears.from.year()), 5), 1);
        // Taken from the rounded litres and price that are stored, so that the three columns agree
        // with each other.
        const double total = Round2(litres * price);
        tx_.insert("tankovani", {{"aid", id_},
                                 {"rid", driver_},
                                 {"datum", today_},
                                 {"tachometr", odometer_},
                                 {"celkova_cena", total},
                                 {"cena_bez_dph", WithoutVat(total)},
                                 {"sazba_dph", VatRate},
                                 {"litru", litres},
                                 {"cena_za_l", price},
                                 {"plna", full ? "p" : "n"},
                                 {"zpusob_platby", dice_.oneIn(8) ? 1 : 2},
                                 {"phm", model_.diesel ? Diesel : Natural95},
                                 {"pumpa", dice_.between(2, 7)},
                                 {"mesto", town},
                                 {"misto_jizdy", dice_.between(0, 3)},
                                 {"poznamky", dice_.oneIn(15) ? "Doklad v kanceláři" : ""}});
    }

    void addExpense(const Cost& cost) {
        const double amount = std::round(dice_.around(cost.amount, 25));
        // The id is kept for the repair record of September.
        lastExpense_ = tx_.insert("vydaje", {{"aid", id_},
                                             {"datum", today_},
                                             {"popis", cost.description},
                                             {"cena", amount},
                                             {"cena_bez_dph", WithoutVat(amount)},
                                             {"sazba_dph", VatRate},
                                             {"typ", cost.category},
                                             {"zivotnost", 0},
                                             {"zivotnost_jednotky", 0}});
    }

    void addMonthlyRecords() {
        // These numbers are themselves stored in `typ_pneu`.
        enum { SummerTyres = 1, WinterTyres };
        const int month = today_.month();
        tx_.insert("prijmy", {{"aid", id_},
                              {"datum", today_},
                              {"popis", "Přeprava pro zákazníka"},
                              {"cena", 100 * dice_.between(8, 60)},
                              {"typ", 1}});
        if (month == 4 || month == 11)
            tx_.insert("pneu", {{"aid", id_},
                                {"datum", today_},
                                {"tachometr", odometer_},
                                {"typ_pneu", month == 11 ? WinterTyres : SummerTyres}});
        if (month == 6)
            tx_.insert("historie_servis", {{"aid", id_},
                                           {"typ", 0},
                                           {"datum", today_},
                                           {"tachometr", odometer_},
                                           {"popis", "Pravidelná servisní prohlídka"}});
        // The repair refers to the latest expense, whatever that was for. `lastExpense_` is 0
        // until the vehicle has made ten trips.
        if (month == 9)
            tx_.insert(
                "opravy",
                {{"aid", id_}, {"datum", today_}, {"popis", "Oprava podvozku"}, {"vid", db::IdOrNull(lastExpense_)}});
    }

    /// Some are overdue, some near and some far.
    void addDeadlines() {
        // Draws anew at each call, so the deadlines of one vehicle differ. The range reaches from
        // 20 days before the last day to 300 after it.
        const auto due = [&] { return today_.addDays(dice_.between(-20, 300)); };
        // The odometer limit can also lie up to 300 km back, so work may be overdue by distance,
        // by date or by both.
        for (const char* work : {"Výměna oleje", "Rozvodový řemen", "Brzdová kapalina"})
            tx_.insert("udrzba", {{"aid", id_},
                                  {"popis", work},
                                  {"tachometr", odometer_ + dice_.between(-300, 9000)},
                                  {"datum", due()},
                                  {"hlidat", dice_.between(0, 2)},
                                  {"opakovat", 1},
                                  {"opakovat_km", 15'000},
                                  {"opakovat_mesice", 12}});
        tx_.insert("prohlidky", {{"aid", id_},
                                 {"popis", "STK a měření emisí"},
                                 {"datum", due()},
                                 {"opakovat_mesice", 24},
                                 {"statistiky", 0}});
        tx_.insert("lekarnicky", {{"aid", id_}, {"popis", "Autolékárnička"}, {"datum", due()}});
        tx_.insert(
            "poznamky",
            {{"aid", id_}, {"poznamka", "Prodloužit havarijní pojištění"}, {"datum", today_}, {"termin", due()}});
    }

    // Borrowed from the caller's transaction, which must outlive this object.
    db::Transaction& tx_;
    Dice dice_;
    // Refers into `Models`, which lasts as long as the program.
    const Model& model_;
    int scale_;
    int tripCount_;
    int driver_;
    int odometer_;
    int refuelledAt_;
    int id_;
    QDate today_;
    // Counts each direction as a trip of its own.
    int tripsMade_ = 0;
    int lastExpense_ = 0;
    // What the tank lacks to be full. It starts at 10 because the first refuelling comes after a
    // single trip, which alone would call for very little.
    double missingLitres_ = 10;
};

} // namespace

void WriteFleet(const QString& path, int scale) {
    db::Connection db(path);
    db.create();
    db::VytvorTabulky(db);
    db::NaplnTabulky(db);
    // After the seeding, as the ids of the categories continue from the seeded one.
    db::Write(db, AddRegisters);
    // Begins with `FirstVehicle`, because the benchmarks look that number up as an id in `auta`.
    // Each vehicle is written in a transaction of its own.
    for (int number = FirstVehicle; number <= FleetSize; ++number)
        db::Write(db, [&](db::Transaction& tx) { VehicleLife(tx, number, scale).live(); });
}

QString CachedFleet(int scale) {
    // Version 4 at scale 10 is kept as `fleet-v4-x10.fdb` beside the program, so scales do not
    // overwrite each other.
    const QString path =
        QCoreApplication::applicationDirPath() + QString("/fleet-v%1-x%2.fdb").arg(FleetVersion).arg(scale);
    if (!QFile::exists(path)) {
        std::cerr << "Writing the fleet at scale " << scale << "...\n";
        // Written under another name and renamed when complete; a run that breaks off midway
        // leaves no half-written file that the check above would accept.
        WriteFleet(path + ".part", scale);
        RenameOver(path + ".part", path);
    }
    // As the program does on opening a database, so that a fleet written before an index was added has it too.
    db::Connection fleet(path);
    fleet.open();
    db::AddReadingIndexes(fleet);
    return path;
}

} // namespace karvon::bench
