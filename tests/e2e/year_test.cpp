#include "e2e/karvon_user.h"
#include "foundation/common/files.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <QDir>

namespace karvon {
namespace {

using namespace test;

class RealYear : public AppTest {
protected:
    Desktop desktop;
};

TEST_F(RealYear, AVehicleKeptForAYearFromAnEmptyHomeFolder) {
    const Account account(desktop, "home");
    KarvonUser user(desktop, account);
    user.startForTheFirstTime();
    user.addVehicle({.name = "Octavia", .plate = "1AB 2345", .tankVolume = "50", .purchased = {2025, 1, 1}});
    user.addLicenceGroup("B");
    user.addDriver("Jana", "Novak");

    user.showRefuellings();
    user.typeRefuelling({.date = {2025, 2, 1}, .odometer = "1000", .total = "1600", .litres = "40"});
    user.typeRefuelling({.date = {2025, 3, 1}, .odometer = "1600", .total = "1500", .litres = "36"});
    WriteFile(desktop.path("card.csv"), "Datum;SPZ;Zboží;Litry;Celkem;Tachometr\r\n"
                                        "5.4.2025;1AB 2345;Diesel;38;1520;2300\r\n");
    user.importFuelCard(desktop.path("card.csv"));
    user.addTrip({.date = {2025, 3, 10},
                  .from = "Praha",
                  .via = "Jihlava",
                  .to = "Brno",
                  .start = "1600",
                  .end = "1810",
                  .purpose = "Customer meeting"});
    user.addExpense({.amount = "350", .date = {2025, 3, 15}, .description = "Car wash"});
    user.openStatistics();
    user.checkLogbook();

    user.backUp("Year end");
    user.addExpense({.amount = "99", .date = {2025, 12, 20}, .description = "After the backup"});
    user.restoreBackup();
    user.quit();

    EXPECT_EQ(QDir(account.dataPath("backup")).entryList({"*Year end*"}, QDir::Files).size(), 1);

    db::Connection db(account.dataPath(db::DatabaseFileName));
    db.open();
    db::Transaction tx(db);
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(nazev || ' ' || spz || ' ' || nadrz || ' ' || koupeno) FROM auta"),
              "Octavia 1AB 2345 50 2025-01-01");
    EXPECT_EQ(
        tx.scalar<QString>("SELECT LIST(r.jmeno || ' ' || r.prijmeni || ' ' || k.skupina) FROM ridici r "
                           "JOIN ridici_ridicaky rk ON rk.ridic_id = r.id JOIN ridicaky k ON k.id = rk.ridicak_id"),
        "Jana Novak B");
    EXPECT_EQ(
        tx.scalar<QString>("SELECT LIST(datum || ' ' || tachometr || ' ' || litru || ' ' || celkova_cena || ' ' || "
                           "plna, ', ') FROM (SELECT * FROM tankovani ORDER BY tachometr)"),
        "2025-02-01 1000 40.00 1600.00 p, 2025-03-01 1600 36.00 1500.00 p, 2025-04-05 2300 38.00 1520.00 p");
    EXPECT_EQ(
        tx.scalar<QString>("SELECT LIST(j.odkud || ' ' || j.pres || ' ' || j.kam || ' ' || j.tachometr_start || ' ' || "
                           "j.tachometr_cil || ' ' || j.ucel_jizdy || ' ' || r.prijmeni) FROM jizdy j "
                           "JOIN ridici r ON r.id = j.rid"),
        "Praha Jihlava Brno 1600 1810 Customer meeting Novak");
    EXPECT_EQ(tx.scalar<int>("SELECT COUNT(*) FROM jizdy WHERE stravne > 0 AND celkova_nahrada = stravne"), 1);
    // The expense made after the backup went with the restore.
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(datum || ' ' || cena || ' ' || popis) FROM vydaje"),
              "2025-03-15 350.00 Car wash");
}

} // namespace
} // namespace karvon
