/*
 * Types two refuellings into the real program on an empty home folder, then checks them after it
 * has quit, in the exported CSV log and in the database file. KarvonUser works the windows of the
 * shared desktop, and Account gives the paths of the files.
 */
#include "e2e/karvon_user.h"
#include "foundation/common/files.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <QDir>

namespace karvon {
namespace {

using namespace test;

class RealRefuelling : public AppTest {
protected:
    Desktop desktop_;
};

TEST_F(RealRefuelling, TwoFullTanksOfANewVehicleGiveItsConsumption) {
    const Account account(desktop_, "home");
    KarvonUser user(desktop_, account);
    user.startForTheFirstTime();
    user.addVehicle({.name = "Octavia", .plate = "1AB 2345"});
    user.showRefuellings(false);
    user.typeRefuelling({.odometer = "1000", .total = "1600", .litres = "40"});
    user.typeRefuelling({.odometer = "1500", .total = "1200", .litres = "30"});
    // The log as the list shows it.
    user.exportCsv();
    user.quit();

    const QStringList logs = QDir(account.dataPath("export")).entryList({"*.csv"});
    ASSERT_EQ(logs.size(), 1);
    const QString log = QString::fromUtf8(ReadFile(account.dataPath("export/" + logs.front())));
    // From 1000 to 1500 are 500 km, and the second full tank took 30 litres to replace what they
    // used: 30 / 500 * 100 = 6.00.
    EXPECT_TRUE(log.contains("\"1500\";\"") && log.contains(";\"6.00\";")) << log.toStdString();

    db::Connection db(account.dataPath(db::DatabaseFileName));
    db.open();
    db::Transaction tx(db);
    EXPECT_EQ(tx.scalar<QString>("SELECT LIST(tachometr || ' ' || litru || ' ' || celkova_cena || ' ' || plna, ', ') "
                                 "FROM (SELECT * FROM tankovani ORDER BY tachometr)"),
              "1000 40.00 1600.00 p, 1500 30.00 1200.00 p");
}

} // namespace
} // namespace karvon
