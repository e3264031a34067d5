#include "e2e/karvon_user.h"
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
        "2025-02-01 1000 40.00 1600.00 p, 2025-03-01 1600 36.00 1500.00 p");
    // The expense made after the backup went with the restore.
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(datum || ' ' || cena || ' ' || popis) FROM vydaje"),
              "2025-03-15 350.00 Car wash");
}

} // namespace
} // namespace karvon
