#include "e2e/karvon_user.h"

#include <QElapsedTimer>
#include <QThread>

namespace karvon {
namespace {

using namespace test;

/// The real program on a desktop whose opener waits for the program that it started, as one does that knows no tool
/// of the desktop.
class RealOpening : public DesktopTest {
protected:
    RealOpening() {
        addVehicle("Octavia", {{"nadrz", 50}});
        db_.close();
        account_.settleIn("[sluzby]\nWeb=example.org\n", db_.path());
    }

    ~RealOpening() override { account_.endOpenerWaits(); }
};

// A key pressed while the input waits briefly for the opener's verdict is taken as soon as that wait is over, not only
// once the user gives more input.
TEST_F(RealOpening, TakesAKeyPressedRightAfterTheOpen) {
    karvon_.start();
    karvon_.showRefuellings(true);
    account_.letOpenerWait();
    // Help, then a new refuelling, a moment apart, as the user goes on at once.
    desktop_.press({"F1", "Insert"});
    QElapsedTimer clock;
    clock.start();
    while (desktop_.activeTitle() != "New refuelling" && clock.elapsed() < 4000)
        QThread::msleep(30);
    EXPECT_LT(clock.elapsed(), 1500);
    desktop_.waitFor("New refuelling");
    desktop_.press({"Escape"});
    karvon_.quit();
}

} // namespace
} // namespace karvon
