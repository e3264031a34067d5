#include "e2e/karvon_user.h"
#include "foundation/common/error.h"

namespace karvon {
namespace {

using namespace test;

/// Documents opened from the pop-up menus of the pages, in the real program, whose desktop notes what it is handed.
class RealPopupDocuments : public DesktopTest {
protected:
    /// Dated today by the real clock, which decides the year that the program shows.
    RealPopupDocuments() {
        const int car = addVehicle("Octavia", {{"dokument1", QByteArray("registration certificate")},
                                               {"dokument1_nazev", "registration.txt"},
                                               {"dokument1_popis", "Registration"}});
        addRefuelling(car, QDate::currentDate(), 1000, 40,
                      {{"dokument2", QByteArray("fuel receipt")}, {"dokument2_nazev", "receipt.txt"}});
        addExpense(car, QDate::currentDate(), 900,
                   {{"dokument1", QByteArray("car wash invoice")}, {"dokument1_nazev", "invoice.txt"}});
        db_.close();
        account_.settleIn({}, db_.path());
    }

    /// Each choice must hand the desktop one more document and leave the program running.
    void expectOpened(const QByteArray& contents) {
        WaitUntil("the document " + contents,
                  [&] { return !karvon_.isRunning() || account_.openedContents().endsWith(contents); });
        KarvonUser::settle();
        if (!karvon_.isRunning())
            throw Error("The program ended on opening " + contents);
        EXPECT_TRUE(account_.openedContents().endsWith(contents)) << contents.toStdString();
    }
};

TEST_F(RealPopupDocuments, OpenFromEveryPage) {
    karvon_.start();
    karvon_.showRefuellings(true);
    // The refuelling's documents, then the vehicle's; the empty slots are skipped over.
    karvon_.chooseFromSubmenu(2);
    expectOpened("fuel receipt");
    karvon_.chooseFromSubmenu(1);
    expectOpened("registration certificate");
    karvon_.showExpenses();
    karvon_.chooseFromSubmenu(3);
    expectOpened("car wash invoice");
    karvon_.quit();
}

} // namespace
} // namespace karvon
