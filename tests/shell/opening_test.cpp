#include "foundation/common/settings/services.h"
#include "shell/shell_test.h"
#include "support/desktop_opener.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace karvon {
namespace {

using Kind = test::DesktopOpener::Kind;
using OpeningFromTheWindow = test::ShellTest;

// An opener that waits for the program it started, as on a desktop that it knows no tool of, must not keep the user
// waiting; one that fails later than the input waits still says so, with the path or the address.
TEST_F(OpeningFromTheWindow, TakesTheNextKeyAtOnceAndSaysALateFailure) {
    const int car = addVehicle("Octavia");
    for (int day = 1; day <= 3; ++day)
        addRefuelling(car, QDate(2026, 1, day * 5), 1000 * day);
    settings::ProductSite.set("example.org");
    start().selectVehicle(car);
    window_->showPage(PageId::Refuelling);

    struct Trigger {
        const char* name;
        std::function<void()> choose;
        const char* failure;
    };
    const Trigger triggers[]{
        {"HTML export", [&] { run(Command::ExportHtml); }, "The file could not be opened: "},
        {"F1", [&] { QTest::keyClick(window_.get(), Qt::Key_F1); }, "The web page could not be opened: "},
    };
    for (const Kind kind : {Kind::Waits, Kind::FailsLate}) {
        for (const auto& [name, choose, failure] : triggers) {
            const std::string what = std::string(name) + (kind == Kind::Waits ? ", waits" : ", fails late");
            test::DesktopOpener opener(kind, &user_);
            // Timers run while the user's input is held back, and see when the opener got its target.
            QElapsedTimer sinceHanded;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                if (!sinceHanded.isValid() && !opener.handed().isEmpty())
                    sinceHanded.start();
            });
            look.start(5);
            choose();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << what;
            QTest::keyClick(focus, Qt::Key_Down);
            ASSERT_TRUE(sinceHanded.isValid()) << what;
            EXPECT_LT(sinceHanded.elapsed(), 1500) << what;
            look.stop();

            ASSERT_EQ(opener.handed().size(), 1) << what;
            const QString target = opener.handed().first();
            EXPECT_EQ(opener.endWaits(), QList<qint64>()) << what;
            EXPECT_EQ(user_.takeMessages(), kind == Kind::Waits ? QStringList() : QStringList{failure + target})
                << what;
        }
    }
}

} // namespace
} // namespace karvon
