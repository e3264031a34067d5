/*
 * Builds one QAction for each row of the command table and leads its trigger through run() to the
 * handler that bind() stored. The actions start hidden and are shown by bind(), so a command that
 * nobody handles stays out of sight. Texts and tool tips can be renewed with applyTexts() without
 * touching the handlers.
 */
#include "shell/commands/commands.h"

#include "foundation/lang/texts.h"
#include "ui/controls.h"
#include "ui/guard.h"

#include <QAction>

namespace karvon {

Commands::Commands(QWidget* window) : window_(window) {
    for (const CommandInfo& info : CommandTable()) {
        QAction* action = MakeAction(window, info.name, info.text, info.icon);
        action->setShortcut(info.shortcut);
        // A shortcut key that is held down runs its command once, not over and over.
        action->setAutoRepeat(false);
        action->setVisible(false);
        QObject::connect(action, &QAction::triggered, window, [this, id = info.id] { run(id); });
        entries_[info.id].action = action;
    }
    action(Command::AnomalyCheck)->setCheckable(true);
}

void Commands::bind(Command command, std::function<void()> handler) {
    // The handler goes in first, because setOffered() asks isBound() before it shows the action.
    entries_.at(command).handler = std::move(handler);
    setOffered(command, true);
}

void Commands::run(Command command) const {
    if (isBound(command))
        RunGuarded(window_, lng::Dialogs("CommandFailed"), entries_.at(command).handler);
}

void Commands::setOffered(Command command, bool offered) {
    action(command)->setVisible(offered && isBound(command));
}

void Commands::applyTexts() {
    for (const CommandInfo& info : CommandTable()) {
        const QString hint = info.hint.isEmpty() ? WithoutMnemonic(info.text) : info.hint;
        const QString keys = info.shortcut.toString(QKeySequence::NativeText);
        action(info.id)->setText(info.text);
        action(info.id)->setToolTip(keys.isEmpty() ? hint : hint + " (" + keys + ')');
    }
}

} // namespace karvon
