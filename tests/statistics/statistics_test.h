#pragma once

#include "statistics/engine.h"
#include "support/database_test.h"

namespace karvon::test {

/// A car whose 2026 is small enough to work out by hand:
///
///     20 Dec  10 000 km  full  40 l          10 Mar  odometer exchanged from 11 200 to 0
///     10 Jan  10 500 km  part  20 l at 38    11 Mar     300 km  full  35 l at 42
///      9 Feb  11 000 km  full  35 l at 40    10 Apr     600 km  part  10 l at 40
///
/// That is 1 800 km, and 90 l in the 1 500 km of its two closed cycles.
class StatisticsTest : public DatabaseTest {
protected:
    StatisticsTest() {
        addRefuelling(car_, {2025, 12, 20}, 10'000, 40);
        refuel({2026, 1, 10}, 10'500, 20, 760, "n");
        refuel({2026, 2, 9}, 11'000, 35, 1400, "P");
        execute("UPDATE tankovani SET rid = :rid WHERE tachometr = 11000", {{"rid", driver_}});
        addExchange(car_, {2026, 3, 10}, 11'200, 0);
        refuel({2026, 3, 11}, 300, 35, 1470, "a");
        refuel({2026, 4, 10}, 600, 10, 400, "n");

        addTrip(car_, QDate(2026, 1, 5), 10'000, 10'400, {{"rid", driver_}, {"celkova_nahrada", 500}});
        addTrip(car_, QDate(2026, 3, 10), 11'100, 100, {{"rid", driver_}});
        addTrip(car_, QDate(2026, 3, 20), 100, 500, {{"typ_jizdy", {}}, {"datum_prijezdu", {}}, {"rid", {}}});

        addExpense(car_, {2026, 2, 1}, 1210);
        const int part = addExpense(car_, {2026, 5, 1}, 2420, {{"typ", {}}, {"cena_bez_dph", 1900}});
        addRow("opravy", {{"aid", car_}, {"vid3", part}, {"datum", QDate(2026, 5, 2)}});
        addRow("prijmy", {{"aid", car_}, {"cena", 1000}, {"datum", QDate(2026, 5, 3)}});
    }

    /// With neither a net price nor a VAT rate.
    void refuel(QDate day, int odometer, double litres, double price, const char* mark) {
        addRefuelling(car_, day, odometer, litres,
                      {{"celkova_cena", price}, {"cena_bez_dph", {}}, {"sazba_dph", {}}, {"plna", mark}, {"rid", {}}});
    }

    TStatVysledek compute() { return TStatistikyEngine(db_).compute(params_); }

    const int car_ = addVehicle("Octavia", {{"rezerva", 8}, {"spotreba", "5"}, {"cena", 100'000}});
    const int driver_ = addDriver();
    TStatParams params_ = TStatistikyEngine::defaultParams(car_, false);
};

} // namespace karvon::test
