#pragma once

#include "shell/commands/command.h"

#include <functional>
#include <map>

class QAction;
class QWidget;

namespace karvon {

/// The one action of each command, which serves menu, tool bar, pop-up menu and shortcut. A command is shown once it
/// is bound.
class Commands {
public:
    explicit Commands(QWidget* window);
    Q_DISABLE_COPY_MOVE(Commands)

    QAction* action(Command command) const { return entries_.at(command).action; }

    void bind(Command command, std::function<void()> handler);
    bool isBound(Command command) const { return entries_.at(command).handler != nullptr; }

    /// Runs the handler, if any, and reports what it throws.
    void run(Command command) const;

    /// Hides a command for the time being, or shows it again.
    void setOffered(Command command, bool offered);

    void applyTexts();

private:
    struct Entry {
        QAction* action = nullptr;
        std::function<void()> handler;
    };

    QWidget* window_;
    std::map<Command, Entry> entries_;
};

} // namespace karvon
