/*
 * Looks into message boxes without a user: an `Onlooker` overrides `run`, receives the finished
 * dialog, examines it and returns at once. The first two tests call `ask` on it directly and
 * measure the box on the screen. The last one installs it for the whole program, because functions
 * such as `ShowWarning` are not handed a prompter.
 */
#include "foundation/common/error.h"
#include "foundation/common/language.h"
#include "foundation/lang/texts.h"
#include "support/app_test.h"
#include "support/widgets.h"
#include "ui/guard.h"
#include "ui/prompter.h"
#include "ui/prompts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace karvon {
namespace {

using MessageBox = test::AppTest;

TEST_F(MessageBox, ALongTextScrollsSoThatTheButtonsStayInReach) {
    struct Onlooker : Prompter {
        int run(QDialog& box) override {
            test::Show(box);
            const auto* rest = box.findChild<QPlainTextEdit*>();
            EXPECT_TRUE(rest && rest->toPlainText().endsWith("last"));
            // The text has 102 lines, so a box lower than 40 lines proves that it scrolls instead
            // of growing.
            EXPECT_LT(box.height(), box.fontMetrics().lineSpacing() * 40);
            return 0;
        }
    };
    Onlooker().ask(nullptr, {.text = "Done\n" + QString("• a warning\n").repeated(100) + "last"});
}

// However its text runs, a box keeps its buttons on the screen and shows the whole text.
TEST_F(MessageBox, ALongTextFitsTheScreen) {
    struct Onlooker : Prompter {
        QString text;
        int run(QDialog& box) override {
            test::Show(box);
            const QRect room = box.screen()->availableGeometry();
            // The frame counts too: a title bar above the screen's edge would fail here even if
            // the content fitted.
            EXPECT_TRUE(room.contains(box.frameGeometry()))
                << box.width() << "x" << box.height() << " at " << box.x() << "," << box.y() << " on " << room.width()
                << "x" << room.height();
            QString shown;
            // The text may be split between labels and a scrolling field, so the labels are joined
            // first and the field's text comes after them; "last" then has to end the whole.
            for (const QLabel* label : box.findChildren<QLabel*>())
                shown += label->text();
            for (const QPlainTextEdit* rest : box.findChildren<QPlainTextEdit*>())
                shown += rest->toPlainText();
            EXPECT_TRUE(shown.contains(text.section(u'\n', 0, 0)) && shown.endsWith("last"));
            return 0;
        }
    };
    const QString words = QString("a path that does not exist any more, ").repeated(120);
    // One line of over 4000 characters, the same below a short first line, and 24 short lines:
    // width, the split and height are each put to the test.
    for (const QString& text : {words + "last", "Done\n" + words + "last", QString("short\n").repeated(23) + "last"}) {
        Onlooker onlooker;
        onlooker.text = text;
        onlooker.ask(nullptr, {.text = text});
    }
}

// A message that tells that no language file can be read, or one shown before any is, still says what its buttons do.
TEST_F(MessageBox, WithoutALanguageFileItsTitleAndButtonsAreEnglish) {
    struct Onlooker : Prompter {
        QStringList seen;
        int run(QDialog& box) override {
            seen << box.windowTitle();
            for (const QPushButton* button : box.findChildren<QPushButton*>())
                seen << button->text();
            return 0;
        }
    } onlooker;
    Prompter::install(&onlooker);
    // Without this, the missing texts that the test brings about could be reported as failures, as
    // the handler set again below does.
    SetMissingTextHandler({});
    SetCurrentLanguage("xx");
    // Runs before `onlooker` is destroyed, as it is declared later, so no pointer to a dead
    // prompter stays installed. The language comes back before the strict handler does.
    const auto restore = qScopeGuard([] {
        SetCurrentLanguage("english");
        SetMissingTextHandler([](const QString& section, const QString& key) {
            ADD_FAILURE() << "Missing text " << qPrintable(section) << '/' << qPrintable(key);
        });
        Prompter::install(nullptr);
    });
    ShowErrorMessage(nullptr, "The language file could not be opened.");
    ShowWarning(nullptr, "Careful");
    Confirm(nullptr, "Go on?");
    // The support callback is what adds the third entry, "Write to the author", to this box.
    ShowErrorReport(nullptr, "Could not start", Error("reason"), {.support = [](const Failure&) {}});
    EXPECT_THAT(onlooker.seen, testing::ElementsAre("Error", "OK", "Warning", "OK", "Confirmation", "Yes", "No",
                                                    "Error", "OK", "Write to the author"));
}

} // namespace
} // namespace karvon
