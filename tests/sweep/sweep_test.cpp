#include "foundation/common/files.h"
#include "shell/shell_test.h"
#include "ui/grid/grid_view.h"
#include "ui/view_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

// Every command that a user can reach, chosen in turn on a database with every kind of record. It fails when the
// program ends, hangs, or lets an exception out of a command.
namespace karvon {
namespace {

using namespace test;

/// What the sweep is doing just now, for the report of a hang or an end.
class Progress {
public:
    void set(const QString& step) {
        const std::lock_guard lock(mutex_);
        step_ = step.toStdString();
        ++counter_;
    }

    std::string step() const {
        const std::lock_guard lock(mutex_);
        return step_;
    }

    long counter() const { return counter_; }

private:
    mutable std::mutex mutex_;
    std::string step_ = "the start";
    std::atomic<long> counter_ = 0;
};

Progress progress;
std::atomic<bool> sweeping = false;

/// Names the step in which the program ended, by a crash or by an exit of its own.
void ReportEnd(int signal) {
    std::cerr << "The program ended in " << progress.step() << std::endl;
    if (signal == 0)
        std::_Exit(EXIT_FAILURE);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Ends the test program when one step takes far longer than any command may.
class Watchdog {
public:
    Watchdog() : thread_([this] { watch(); }) {}

    ~Watchdog() {
        done_ = true;
        thread_.join();
    }

private:
    void watch() const {
        using namespace std::chrono;
        constexpr auto Patience = seconds(60);
        long seen = progress.counter();
        auto since = steady_clock::now();
        while (!done_) {
            std::this_thread::sleep_for(milliseconds(200));
            if (const long now = progress.counter(); now != seen) {
                seen = now;
                since = steady_clock::now();
            } else if (steady_clock::now() - since > Patience) {
                std::cerr << "The program hangs in " << progress.step() << std::endl;
                std::abort();
            }
        }
    }

    std::atomic<bool> done_ = false;
    std::thread thread_;
};

enum class Answers { Declining, Accepting };

/// A path of positions through a menu and its sub-menus, with the item's text for the report.
struct MenuItem {
    std::vector<int> positions;
    QString text;
};

/// The items that can be chosen, in sub-menus too; a menu filled on showing is filled first.
void CollectItems(QMenu& menu, std::vector<int> path, const QString& prefix, std::vector<MenuItem>& items) {
    emit menu.aboutToShow();
    const QList<QAction*> actions = menu.actions();
    for (int position = 0; position < actions.size(); ++position) {
        QAction* action = actions[position];
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        std::vector<int> positions = path;
        positions.push_back(position);
        const QString text = prefix + action->text().remove('&');
        if (action->menu())
            CollectItems(*action->menu(), positions, text + " > ", items);
        else
            items.push_back({positions, text});
    }
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

/// Chooses the item in the pop-up menu that is showing, with the keys a user would press.
void ChooseInOpenMenu(const MenuItem& item) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (size_t level = 0; menu && level < item.positions.size(); ++level) {
        const QList<QAction*> actions = menu->actions();
        const int position = item.positions[level];
        if (position >= actions.size() || !actions[position]->isEnabled())
            break;
        QAction* action = actions[position];
        menu->setActiveAction(action);
        if (level + 1 == item.positions.size()) {
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Right);
        menu = action->menu();
    }
    // The menu changed since it was looked at.
    CloseMenus();
}

/// Stands in for the user: answers every question the one way, chooses fresh folders, and operates every dialog that
/// opens, its buttons and the pop-up menus of its lists.
class Sweeper : public Prompter {
public:
    explicit Sweeper(Answers answers) : answers_(answers) { install(this); }
    ~Sweeper() override { install(nullptr); }

    int ask(QWidget*, const Message& message) override {
        ++prompts;
        if (message.kind == Message::Kind::Error)
            errors.insert(progress.step() + ": " + message.text.toStdString());
        const int buttons = std::max(1, static_cast<int>(message.buttons.size()));
        if (answers_ == Answers::Accepting)
            return 0;
        return message.escapeButton >= 0 ? message.escapeButton : buttons - 1;
    }

    QString choose(QWidget*, const FileChoice& choice) override {
        ++fileChoices;
        const QString folder = QString("%1/choice%2").arg(scratch_.path()).arg(fileChoices);
        EnsureFolder(folder);
        if (choice.kind == FileChoice::Kind::Folder)
            return folder;
        const QString name = QFileInfo(choice.start).fileName();
        const QString file = folder + '/' + (name.isEmpty() ? "file." + choice.defaultSuffix : name);
        // A file to open is there when questions are accepted, a short one that is of no kind the program reads.
        if (choice.kind == FileChoice::Kind::Open && answers_ == Answers::Accepting)
            WriteFile(file, "Sweep;1;2\r\n");
        return file;
    }

    void open(const QUrl& url, OpenVerdict verdict) override {
        opened << url;
        verdict(true);
    }

    Qt::KeyboardModifiers modifiers() override { return heldKeys; }

    int run(QDialog& dialog) override {
        ++dialogs;
        const QString name = dialog.metaObject()->className() + QString(' ') + dialog.windowTitle();
        // Qt's own dialogs, such as the printer's, are Qt's to test; their inner buttons open windows of their own.
        if (depth_ >= MaxDepth || name.startsWith('Q')) {
            dialog.reject();
            return QDialog::Rejected;
        }
        ++depth_;
        Show(dialog);
        sweepWindow(dialog, name);
        if (dialog.isVisible())
            dialog.reject();
        --depth_;
        return dialog.result();
    }

    /// Chooses each item of the list's pop-up menu in turn, as a user would, each from a menu opened anew.
    void sweepPopup(GridView& grid, const QString& place) {
        grid.selectFirstRecord();
        QMenu scratch;
        grid.fillMenu(scratch);
        std::vector<MenuItem> items;
        CollectItems(scratch, {}, {}, items);
        for (const MenuItem& item : items) {
            const QString key = place + " | " + item.text;
            if (!grid.isVisible() || !visited_.insert(key).second)
                continue;
            step(key);
            grid.selectFirstRecord();
            QTimer::singleShot(0, &grid, [item] { ChooseInOpenMenu(item); });
            const QPoint point = grid.viewport()->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, point, grid.viewport()->mapToGlobal(point));
            QCoreApplication::sendEvent(grid.viewport(), &event);
            Settle();
            CloseMenus();
            ++popupItems;
        }
    }

    /// Marks a step for the report of a hang, and counts it.
    void step(const QString& what) { progress.set(what); }

    Qt::KeyboardModifiers heldKeys;
    int dialogs = 0;
    int buttons = 0;
    int popupItems = 0;
    int buttonMenuItems = 0;
    int prompts = 0;
    int fileChoices = 0;
    std::set<std::string> errors;
    QList<QUrl> opened;

    /// True when a dialog closed before each of its buttons had been pressed; the command is then worth another run.
    bool leftButtons = false;

private:
    /// A dialog opened from a dialog opened from a dialog is operated no further.
    static constexpr int MaxDepth = 3;

    static bool closesDialog(const QAbstractButton& button) {
        static const QStringList closing{"btOk", "btUlozit", "btZavrit", "btStorno", "btnOK", "btnStorno", "btnZavrit"};
        const auto* push = qobject_cast<const QPushButton*>(&button);
        return closing.contains(button.objectName()) || (push && push->isDefault());
    }

    void sweepWindow(QDialog& dialog, const QString& name) {
        for (GridView* grid : dialog.findChildren<GridView*>()) {
            if (!dialog.isVisible())
                return;
            sweepPopup(*grid, name + " | " + grid->objectName());
        }
        const QList<QTabWidget*> tabs = dialog.findChildren<QTabWidget*>();
        for (int pass = 0; pass < 2 && dialog.isVisible(); ++pass) {
            // The buttons that close the dialog come last.
            const bool closing = pass == 1;
            if (!sweepButtons(dialog, name, closing))
                return;
            for (QTabWidget* tab : tabs) {
                for (int index = 0; index < tab->count() && dialog.isVisible(); ++index) {
                    tab->setCurrentIndex(index);
                    Settle();
                    if (!sweepButtons(dialog, name, closing))
                        return;
                }
            }
        }
    }

    /// False when the dialog has closed.
    bool sweepButtons(QDialog& dialog, const QString& name, bool closing) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!dialog.isVisible()) {
                leftButtons = true;
                return false;
            }
            if (!button->isVisible() || !button->isEnabled() || closesDialog(*button) != closing ||
                qobject_cast<QTabBar*>(button->parentWidget()))
                continue;
            const QString label = button->objectName().isEmpty() ? button->text() : button->objectName();
            const QString key = name + " | " + label;
            if (!visited_.insert(key).second)
                continue;
            step(key);
            if (QMenu* menu = menuOf(*button))
                sweepButtonMenu(*menu, key);
            else
                button->click();
            ++buttons;
            Settle();
        }
        return dialog.isVisible();
    }

    /// A button's own menu stays; its items are triggered as they stand.
    void sweepButtonMenu(QMenu& menu, const QString& key) {
        std::vector<MenuItem> items;
        CollectItems(menu, {}, {}, items);
        for (const MenuItem& item : items) {
            QMenu* level = &menu;
            for (size_t index = 0; level && index + 1 < item.positions.size(); ++index)
                level = level->actions()[item.positions[index]]->menu();
            if (!level || !visited_.insert(key + " > " + item.text).second)
                continue;
            step(key + " > " + item.text);
            level->actions()[item.positions.back()]->trigger();
            ++buttonMenuItems;
            Settle();
        }
    }

    static QMenu* menuOf(const QAbstractButton& button) {
        if (const auto* push = qobject_cast<const QPushButton*>(&button))
            return push->menu();
        if (const auto* tool = qobject_cast<const QToolButton*>(&button))
            return tool->popupMode() == QToolButton::InstantPopup || !tool->defaultAction() ? tool->menu() : nullptr;
        return nullptr;
    }

    Answers answers_;
    QTemporaryDir scratch_;
    std::set<QString> visited_;
    int depth_ = 0;
};

ino_t FileId(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

class Sweep : public ShellTest, public testing::WithParamInterface<Answers> {
protected:
    Sweep() {
        addRecordsOfEveryKind();
        db_.close();
        pristine_ = path("pristine.fdb");
        WriteFile(pristine_, ReadFile(db_.path()));
        db_.open();
        databaseId_ = FileId(db_.path());
        std::atexit([] {
            if (sweeping)
                ReportEnd(0);
        });
        for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(signal, ReportEnd);
    }

    /// The names of every action of the main menu and of the tool bars, once each, with those that Shift and Ctrl
    /// reveal. A command may give the window new ones, so they are looked up by name each time.
    QStringList mainActions() {
        sweeper_.heldKeys = Qt::ShiftModifier | Qt::ControlModifier;
        QStringList actions;
        const auto add = [&](const QAction* action) {
            if (!action->isSeparator() && !action->menu() && !actions.contains(action->objectName()))
                actions << action->objectName();
        };
        std::function<void(QMenu&)> addMenu = [&](QMenu& menu) {
            emit menu.aboutToShow();
            for (QAction* action : menu.actions())
                action->menu() ? addMenu(*action->menu()) : add(action);
        };
        for (QAction* action : window_->menuBar()->actions()) {
            if (action->menu())
                addMenu(*action->menu());
        }
        for (const QToolBar* bar : window_->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions())
                add(action);
        }
        sweeper_.heldKeys = {};
        return actions;
    }

    /// After a command that deleted or replaced the database, a fresh copy takes its place in a new window.
    void restoreWhenGone() {
        const bool ended = !window_->isVisible() && !window_->restartWanted();
        if (ended)
            ADD_FAILURE() << "The main window closed in " << progress.step();
        if (!ended && !window_->restartWanted() && db_.isOpen() && FileId(db_.path()) == databaseId_)
            return;
        window_.reset();
        db_.close();
        QFile::remove(db_.path());
        WriteFile(db_.path(), ReadFile(pristine_));
        db_.open();
        databaseId_ = FileId(db_.path());
        restores_ << QString::fromStdString(progress.step());
        start();
    }

    void runGuardedStep(const QString& what, const std::function<void()>& step) {
        sweeper_.step(what);
        try {
            step();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "An exception left " << what.toStdString() << ": " << error.what();
        } catch (...) {
            ADD_FAILURE() << "An exception left " << what.toStdString();
        }
        Settle();
        CloseMenus();
        restoreWhenGone();
    }

    /// The pop-up menus of the page's lists, in each of its views.
    void sweepPagePopups(PageId page, const QString& pageName) {
        QStringList views{QString()};
        window_->showPage(page);
        for (const ViewBar* bar : window_->page(page)->findChildren<ViewBar*>()) {
            for (const QToolButton* button : bar->findChildren<QToolButton*>())
                views << button->objectName();
        }
        for (const QString& view : views) {
            window_->showPage(page);
            Page& shown = *window_->page(page);
            if (auto* button = shown.findChild<QToolButton*>(view); button && button->isEnabled())
                button->click();
            Settle();
            const QString place = (pageName + ' ' + view).trimmed();
            for (GridView* grid : shown.findChildren<GridView*>()) {
                if (grid->isVisible())
                    runGuardedStep(place + " pop-up", [&] { sweeper_.sweepPopup(*grid, place); });
                // A fresh database comes with a new window.
                if (window_->page(page) != &shown)
                    break;
            }
        }
    }

    void sweep() {
        sweeping = true;
        start();
        int commands = 0;
        for (const PageId page :
             {PageId::Dashboard, PageId::Refuelling, PageId::Logbook, PageId::Maintenance, PageId::Expenses}) {
            const QString pageName = QString("page %1").arg(static_cast<int>(page));
            for (const QString& name : mainActions()) {
                if (name == "mmKonec")
                    continue;
                // A command whose dialog closed before all its buttons were pressed runs again.
                for (int run = 0; run < 12; ++run) {
                    mainActions();
                    window_->showPage(page);
                    for (GridView* grid : window_->page(page)->findChildren<GridView*>())
                        grid->selectFirstRecord();
                    QAction* current = window_->findChild<QAction*>(name);
                    if (!current || !current->isEnabled() || !current->isVisible())
                        break;
                    sweeper_.leftButtons = false;
                    runGuardedStep(pageName + ' ' + name, [current] { current->trigger(); });
                    ++commands;
                    if (!sweeper_.leftButtons)
                        break;
                }
            }
            sweepPagePopups(page, pageName);
        }
        sweeping = false;
        std::cout << "Sweep: " << commands << " commands, " << sweeper_.popupItems << " pop-up items, "
                  << sweeper_.buttons << " buttons and " << sweeper_.buttonMenuItems << " items of their menus; "
                  << sweeper_.dialogs << " dialogs, " << sweeper_.prompts << " messages, " << sweeper_.fileChoices
                  << " file choices; a fresh database after " << restores_.join(", ").toStdString() << '\n';
        for (const std::string& error : sweeper_.errors)
            std::cout << "  error: " << error << '\n';
        EXPECT_GE(sweeper_.popupItems, 20);
        EXPECT_GE(sweeper_.dialogs, 50);
    }

    Watchdog watchdog_;
    Sweeper sweeper_{GetParam()};
    QString pristine_;
    ino_t databaseId_ = 0;
    QStringList restores_;
};

TEST_P(Sweep, EveryCommand) {
    sweep();
}

INSTANTIATE_TEST_SUITE_P(Sweep, Sweep, testing::Values(Answers::Declining, Answers::Accepting),
                         [](const auto& info) { return info.param == Answers::Declining ? "Declining" : "Accepting"; });

} // namespace
} // namespace karvon
