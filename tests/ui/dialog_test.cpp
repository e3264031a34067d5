/*
 * Checks that a dialog stacks a line of groups vertically only where that line is too wide for the
 * screen. The dialog under test holds two lines with widths set separately, so one can stack while
 * the other stays side by side.
 */
#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/dialog.h"

#include <QtWidgets>

namespace karvon {
namespace {

using DialogTest = test::AppTest;

// The minimum width is what forces the line: a layout cannot squeeze the block below it.
QWidget* Block(int width) {
    auto* block = new QLabel;
    block->setMinimumSize(width, 20);
    return block;
}

/// Two lines of groups, each within a widget of its own, as a window builds them from its parts.
class Lines : public Dialog {
public:
    Lines(int firstWidth, int secondWidth) : Dialog(nullptr, "Lines") {
        // Goes through pointers to the two members so that the loop can fill them. They already
        // hold their nullptr by the time this body runs.
        for (auto [groups, width] : {std::pair{&first, firstWidth}, std::pair{&second, secondWidth}}) {
            auto* part = new QWidget;
            *groups = new QHBoxLayout(part);
            (*groups)->addWidget(Block(width));
            (*groups)->addWidget(Block(width));
            content()->addWidget(part);
            stackWhenNarrow(*groups);
        }
        addClose();
    }

    QBoxLayout* first = nullptr;
    QBoxLayout* second = nullptr;
};

TEST_F(DialogTest, StacksOnlyTheGroupsThatTheScreenIsTooNarrowFor) {
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    ASSERT_LT(screenWidth, 1000) << "The test screen is wide enough for every line";
    // Each line has two blocks of the given width: a quarter each fills half the screen and fits,
    // two thirds each needs 4/3 of it and must stack.
    const struct {
        int first, second;
        bool firstStacked, secondStacked;
    } cases[] = {
        {screenWidth / 4, screenWidth / 4, false, false},
        {screenWidth * 2 / 3, screenWidth / 4, true, false},
        {screenWidth * 2 / 3, screenWidth * 2 / 3, true, true},
    };
    for (const auto& line : cases) {
        Lines dialog(line.first, line.second);
        test::Show(dialog);
        const auto stacked = [](const QBoxLayout* groups) { return groups->direction() == QBoxLayout::TopToBottom; };
        EXPECT_EQ(stacked(dialog.first), line.firstStacked) << line.first << " and " << line.second;
        EXPECT_EQ(stacked(dialog.second), line.secondStacked) << line.first << " and " << line.second;
        // Stacking has to be enough by itself, without sideways scrolling.
        const auto* scroll = dialog.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << line.first << " and " << line.second;
    }
}

} // namespace
} // namespace karvon
