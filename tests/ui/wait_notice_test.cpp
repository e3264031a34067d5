#include "foundation/lang/texts.h"
#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/prompts.h"

#include <QtWidgets>

namespace karvon {
namespace {

using WaitNoticeTest = test::AppTest;

/// Counts how often it was painted.
class Canvas : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST_F(WaitNoticeTest, ShowsHowFarAJobHasComeAndLetsTheWindowRepaint) {
    Canvas window;
    window.resize(600, 400);
    test::Show(window);
    const test::NoticeWatch watch;
    {
        WaitNotice notice(&window, "Working");
        const auto snapshot = qScopeGuard([&] {
            notice.setText(lng::Dialogs("statComputing"));
            notice.setProgress(3, 8);
            test::Snapshot(window, "wait notice");
        });
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        auto* panel = window.findChild<QFrame*>("InfoPanel");
        ASSERT_TRUE(panel && panel->isVisible());
        EXPECT_EQ(panel->geometry().center(), window.rect().center());
        EXPECT_FALSE(window.findChild<QProgressBar*>("pbWait"));

        const StepProgress progress = notice.progress();
        // A job that counts from zero, and a count that overshoots, are shown as they can be.
        const std::pair<qsizetype, int> steps[]{{0, 0}, {2, 250}, {8, 1000}, {9, 1000}};
        for (const auto& [done, shown] : steps) {
            const int paintsBefore = window.paints;
            window.update();
            progress(done, 8);
            const auto* bar = window.findChild<QProgressBar*>("pbWait");
            ASSERT_TRUE(bar && bar->isVisible());
            EXPECT_EQ(bar->value(), shown) << done;
            // The notice grew to hold the bar below its text, without squeezing either.
            EXPECT_GE(panel->height(), panel->sizeHint().height()) << done;
            // The first and the last step always repaint; a window that stayed grey would look hung.
            if (done == 0 || done >= 8) {
                EXPECT_GT(window.paints, paintsBefore) << done;
            }
        }
        EXPECT_TRUE(panel->rect().contains(window.findChild<QProgressBar*>("pbWait")->geometry()));
    }
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_FALSE(window.findChild<QFrame*>("InfoPanel"));
    EXPECT_EQ(watch.texts().first(), "Working");
    EXPECT_EQ(watch.highestProgress(), 1000);
}

TEST_F(WaitNoticeTest, StandsAloneBeforeTheWindowIsShown) {
    QWidget hidden;
    WaitNotice notice(&hidden, "Starting");
    notice.setProgress(1, 3);
    const QWidget* panel = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        panel = widget->objectName() == "InfoPanel" ? widget : panel;
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->findChild<QProgressBar*>("pbWait")->value(), 333);
}

} // namespace
} // namespace karvon
