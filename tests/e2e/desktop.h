#pragma once

#include "support/printers.h"

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The real executable on a display of its own. Whatever does not happen in time is thrown, and fails the test.
namespace karvon::test {

void WaitUntil(const QString& what, const std::function<bool()>& condition);

/// A process that is killed when the test is over.
class Child : public QProcess {
public:
    ~Child() override;

    bool isRunning();

    /// Waits for the end; a crash is thrown.
    int result();
};

/// A virtual display with a window manager, operated through xdotool, and a copy of the program that any user may run.
class Desktop {
public:
    Desktop();

    QString display() const { return display_; }
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString program() const { return path("program/karvon"); }

    /// Waits until the window with exactly this title has the focus.
    void waitFor(const QString& title) const;
    void waitFor(const QString& title, const Child& owner) const;
    QString activeTitle() const;

    /// To the active window, in xdotool's names: "Return", "alt+F4".
    void press(const QStringList& keys) const;
    void type(const QString& text) const;

    /// Runs xdotool and returns its output; empty when it fails.
    QString xdotool(const QStringList& arguments) const;

    /// Where the active window lies with the frame that the window manager gave it.
    QRect activeFrame() const;

    QSize screenSize() const { return {1280, 900}; }

private:
    void installProgram() const;
    /// A failed wait names the window that had the focus instead.
    void awaitFocus(const QString& title, const std::function<bool()>& focused) const;

    QTemporaryDir folder_;
    QString display_;
    QProcessEnvironment environment_;
    Child server_;
    Child windowManager_;
};

/// Somebody with an empty home folder. When the tests run as root, each is another ordinary user of the machine.
class Account {
public:
    Account(const Desktop& desktop, const QString& homeName);

    static bool areDistinct();
    /// Whom the program runs as.
    uint userId() const { return id_; }

    /// A path in Karvon's data folder.
    QString dataPath(const QString& name = {}) const { return home_ + "/.local/share/Karvon/" + name; }
    QString channelPath() const { return runtime_ + "/KarvonIPC"; }

    /// Creates the data folder with settings that choose English and hold `settings`, and a copy of `database`, or a
    /// new one.
    void settleIn(const QString& settings = {}, const QString& database = {}) const;

    /// What the program handed to the desktop's opener so far, each file's bytes in turn.
    QByteArray openedContents() const;
    /// From now on the desktop's opener notes nothing and waits 20 s for the program that it started, then ends well.
    void letOpenerWait() const;
    /// Ends those waits, as closing the programs would.
    void endOpenerWaits() const;

    [[nodiscard]] std::unique_ptr<Child> start(const QStringList& arguments = {}) const;

private:
    void takeOwnership(const QString& folder) const;

    const Desktop& desktop_;
    uint id_;
    QString home_;
    QString runtime_;
};

} // namespace karvon::test
