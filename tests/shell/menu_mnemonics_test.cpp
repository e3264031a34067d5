#include "foundation/common/settings/general.h"
#include "shell/shell_test.h"

#include <QMenu>
#include <QMenuBar>

namespace karvon {
namespace {

using namespace test;

/// The letter that Alt or a menu's own key press chooses; none for a text without a single "&".
QChar Mnemonic(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == u'&') {
            if (text[at + 1] != u'&')
                return text[at + 1].toLower();
            ++at;
        }
    }
    return {};
}

/// Every entry of a menu, hidden ones too, since Shift and the language bring some of them in.
void ExpectUniqueMnemonics(const QWidget& menu, const QString& path) {
    std::map<QChar, QString> taken;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->text();
        const QChar letter = Mnemonic(text);
        EXPECT_FALSE(letter.isNull()) << path.toStdString() << ": " << text.toStdString() << " has no mnemonic";
        if (!letter.isNull()) {
            const auto [clash, added] = taken.emplace(letter, text);
            EXPECT_TRUE(added) << path.toStdString() << ": " << text.toStdString() << " and "
                               << clash->second.toStdString() << " share " << QString(letter).toStdString();
        }
        if (action->menu())
            ExpectUniqueMnemonics(*action->menu(), path + " > " + text);
    }
}

class MenuMnemonics : public ShellTest, public testing::WithParamInterface<const char*> {};

TEST_P(MenuMnemonics, AreGivenToEveryItemAndUniqueWithinItsMenu) {
    settings::Language.set(GetParam());
    SetCurrentLanguage(GetParam());
    start();
    ExpectUniqueMnemonics(*window_->menuBar(), GetParam());
    // Labels made from the same texts show no "&".
    EXPECT_EQ(lng::MenuTools("Vehicle").text(), WithoutMnemonic(lng::MenuTools("Vehicle").menuText()));
    EXPECT_FALSE(window_->commands().action(Command::Filter)->toolTip().contains('&'));
}

INSTANTIATE_TEST_SUITE_P(Shell, MenuMnemonics, testing::Values("english", "czech", "slovak"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace karvon
