#include "e2e/desktop.h"
#include "foundation/common/files.h"
#include "foundation/db/transaction.h"
#include "support/app_test.h"

#include <QDir>
#include <QThread>

namespace karvon {
namespace {

using namespace test;

const QString MainTitle = "Karvon 2027.1";

class RealRefuelling : public AppTest {
protected:
    /// Lets the program finish what the last keys started before the next ones arrive.
    static void settle() { QThread::msleep(800); }

    Desktop desktop;
};

TEST_F(RealRefuelling, TwoFullTanksOfANewVehicleGiveItsConsumption) {
    const Account account(desktop, "home");
    account.settleIn("[cerpani]\nStandardDoPlne=true\n");
    const auto program = account.start();
    desktop.waitFor(MainTitle, *program);

    // Tools, Manage vehicles.
    desktop.press({"alt+t", "Down", "Return"});
    desktop.waitFor("Vehicles");
    desktop.type("Octavia");
    desktop.press({"Tab"});
    desktop.type("1AB 2345");
    desktop.press({"Return"});
    settle();
    desktop.waitFor("Vehicles");
    desktop.press({"Escape"});
    desktop.waitFor(MainTitle, *program);
    settle();

    // Tools, Checks, the tank volume: it shows the refuelling list, and tells that the vehicle has no tank volume.
    desktop.press({"alt+t", "Up", "Up", "Right", "Down", "Down", "Return"});
    desktop.waitFor("Error");
    desktop.press({"Return"});
    desktop.waitFor(MainTitle, *program);

    struct Entry {
        QString odometer, total, litres;
    };
    for (const Entry& entry : {Entry{"1000", "1600", "40"}, Entry{"1500", "1200", "30"}}) {
        desktop.press({"Insert"});
        desktop.waitFor("New refuelling");
        desktop.type(entry.odometer);
        desktop.press({"Tab", "Tab"});
        desktop.type(entry.total);
        desktop.press({"Tab"});
        desktop.type(entry.litres);
        desktop.press({"Tab", "Return"});
        desktop.waitFor(MainTitle, *program);
        settle();
    }

    // Main, Export, CSV: the log as the list shows it.
    desktop.press({"alt+m", "Up", "Up", "Up", "Up", "Right", "Down", "Return"});
    desktop.waitFor("Information");
    desktop.press({"Return"});
    desktop.waitFor(MainTitle, *program);
    desktop.press({"alt+F4"});
    EXPECT_EQ(program->result(), 0);

    const QStringList logs = QDir(account.dataPath("export")).entryList({"*.csv"});
    ASSERT_EQ(logs.size(), 1);
    const QString log = QString::fromUtf8(ReadFile(account.dataPath("export/" + logs.front())));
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
