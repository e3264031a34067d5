#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/prompter.h"

#include <QPlainTextEdit>

namespace karvon {
namespace {

using MessageBox = test::AppTest;

TEST_F(MessageBox, ALongTextScrollsSoThatTheButtonsStayInReach) {
    struct Onlooker : Prompter {
        int run(QDialog& box) override {
            test::Show(box);
            const auto* rest = box.findChild<QPlainTextEdit*>();
            EXPECT_TRUE(rest && rest->toPlainText().endsWith("last"));
            EXPECT_LT(box.height(), box.fontMetrics().lineSpacing() * 40);
            return 0;
        }
    };
    Onlooker().ask(nullptr, {.text = "Done\n" + QString("• a warning\n").repeated(100) + "last"});
}

} // namespace
} // namespace karvon
