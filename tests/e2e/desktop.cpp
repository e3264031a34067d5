/*
 * Runs the real program on an Xvfb display with openbox and drives it from outside through
 * xdotool. Constructing a Desktop copies the program into a temporary folder, starts the server,
 * learns its display number and only then starts the window manager. Accounts place their homes in
 * that same folder and keep a reference to the Desktop, so it has to outlive them. Account::start
 * gives each program a small environment of its own and hands back the process, which ends when
 * its owner drops it.
 */
#include "e2e/desktop.h"

#include "foundation/common/files.h"
#include "foundation/common/paths.h"
#include "support/database_test.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <grp.h>
#include <unistd.h>

namespace karvon::test {
namespace {

constexpr int PatienceMs = 120'000;
/// Each test program has users of its own, which none that runs beside it shares.
constexpr uint UsersOfAProgram = 256;
// The process ID picks the block: process 1000 hands out 356000 to 356255, and process 1001 begins
// at 356256.
uint nextUserId = 100'000 + static_cast<uint>(getpid()) * UsersOfAProgram;

} // namespace

void WaitUntil(const QString& what, const std::function<bool()>& condition) {
    // The condition is tried before the deadline is looked at, so one that already holds returns
    // without sleeping. A condition that blocks adds its own time to the limit.
    for (const QDeadlineTimer deadline(PatienceMs); !condition(); QThread::msleep(30)) {
        if (deadline.hasExpired())
            throw Error("Waited in vain for " + what);
    }
}

Child::~Child() {
    // Asked politely, the display server removes its socket.
    terminate();
    if (!waitForFinished(2000)) {
        kill();
        waitForFinished();
    }
}

bool Child::isRunning() {
    // A wait of zero lets QProcess take note of an exit without an event loop; otherwise state()
    // could go on reporting a process that has ended.
    waitForFinished(0);
    return state() != NotRunning;
}

int Child::result() {
    WaitUntil("the program to end", [this] { return !isRunning(); });
    // A program that never started still has NormalExit as its status, so the start error is
    // checked separately. A non-zero exit code is not thrown but returned.
    if (exitStatus() != NormalExit || error() == FailedToStart)
        throw Error("The program crashed: " + errorString() + '\n' + readAllStandardError());
    return exitCode();
}

Desktop::Desktop() : environment_(QProcessEnvironment::systemEnvironment()) {
    installProgram();
    // With -displayfd the server picks a free display number and writes it to its standard output,
    // so test programs running side by side do not collide. The screen size must agree with
    // screenSize().
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x900x24", "-ac", "-nolisten", "tcp", "-noreset"});
    // Waiting for output also fetches it from the pipe. Half a line does not count, since the
    // number could be cut short.
    WaitUntil("the display",
              [this] { return server_.canReadLine() || (server_.waitForReadyRead(100) && server_.canReadLine()); });
    // The line "99" becomes ":99".
    display_ = ':' + server_.readLine().trimmed();

    environment_.insert("DISPLAY", display_);
    environment_.insert("HOME", folder_.path());
    environment_.insert("LC_ALL", "C.UTF-8");
    windowManager_.setProcessEnvironment(environment_);
    // Openbox runs the startup command itself, so the file "managed" shows that it is up.
    windowManager_.start("openbox", {"--startup", "touch " + path("managed")});
    WaitUntil("the window manager", [this] { return QFile::exists(path("managed")); });
}

/// The build may lie where other users cannot read.
void Desktop::installProgram() const {
    EnsureFolder(path("program"));
    const QStringList files{ProgramDir() + "karvon", AppPath("lang"), AppPath("sazby"), AppPath("doc")};
    // The desktop's opener only notes the files it was given, so that no other program starts; a folder it opens.
    // Told to, it waits as one does for the program that it started, noting the number of its wait.
    EnsureFolder(path("opener"));
    // HOME is that of the calling account, so each account gets its own notes and its own switch
    // for waiting.
    WriteFile(path("opener/xdg-open"),
              "#!/bin/sh\n[ -e \"$HOME/opener-waits\" ] && { sleep 20 & printf '%s\\n' $! >>\"$HOME/waits\"; wait $!; "
              "exit 0; }\n"
              "target=\"${1#file://}\"\n[ -d \"$target\" ] || cat \"$target\" >>\"$HOME/opened\"\n");
    // The temporary folder is open to its owner only, so it is opened up along with the copies.
    // The capital X adds execution just to folders and to files that already have it, hence the
    // separate call for the opener script.
    if (QProcess::execute("cp", QStringList{"-r", "-t", path("program")} + files) != 0 ||
        QProcess::execute("chmod", {"-R", "a+rX", folder_.path()}) != 0 ||
        QProcess::execute("chmod", {"a+rx", path("opener/xdg-open")}) != 0)
        throw Error("The program could not be copied");
}

QString Desktop::xdotool(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.start("xdotool", arguments);
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QRect Desktop::activeFrame() const {
    const QString window = xdotool({"getactivewindow"});
    const auto run = [&](const QString& program, const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start(program, arguments);
        tool.waitForFinished();
        return QString::fromUtf8(tool.readAllStandardOutput());
    };
    const QString info = run("xwininfo", {"-id", window});
    // A field that is missing counts as 0; the sign is accepted because a window may begin left of
    // or above the screen.
    const auto field = [&](const QString& name) {
        const QRegularExpressionMatch found = QRegularExpression(name + ":\\s*(-?\\d+)").match(info);
        return found.hasMatch() ? found.captured(1).toInt() : 0;
    };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    // Left, right, top and bottom.
    const QStringList frame = run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (frame.size() != 4)
        return client;
    // A client of 400x300 at (100, 120) with extents 1, 1, 20, 5 gives a frame of 402x325 at (99,
    // 100).
    return client.adjusted(-frame[0].toInt(), -frame[2].toInt(), frame[1].toInt(), frame[3].toInt());
}

QString Desktop::activeTitle() const {
    return xdotool({"getactivewindow", "getwindowname"});
}

void Desktop::waitFor(const QString& title) const {
    awaitFocus(title, [&] { return activeTitle() == title; });
}

void Desktop::waitFor(const QString& title, const Child& owner) const {
    // The chained xdotool commands print the title and the process ID on a line each. The ID tells
    // apart equally titled windows of two running programs.
    const QString wanted = title + '\n' + QString::number(owner.processId());
    awaitFocus(title, [&] { return xdotool({"getactivewindow", "getwindowname", "getwindowpid"}) == wanted; });
}

void Desktop::awaitFocus(const QString& title, const std::function<bool()>& focused) const {
    // The window manager names the active window a moment before the server hands it the keyboard; keys pressed in
    // between reach the window that had it.
    const auto hasKeyboard = [this] {
        const QString active = xdotool({"getactivewindow"});
        // Both calls return nothing when they fail, so two empty answers must not pass for a
        // match.
        return !active.isEmpty() && xdotool({"getwindowfocus", "-f"}) == active;
    };
    try {
        WaitUntil("the window " + title, [&] { return focused() && hasKeyboard(); });
    } catch (const Error& error) {
        throw Error(error.message() + ", while \"" + activeTitle() + "\" had the focus");
    }
}

void Desktop::press(const QStringList& keys) const {
    xdotool(QStringList{"key", "--delay", "60"} + keys);
}

void Desktop::type(const QString& text) const {
    // The two dashes end the options, so that text such as "-5" is typed rather than parsed.
    xdotool({"type", "--", text});
}

Account::Account(const Desktop& desktop, const QString& homeName)
    : desktop_(desktop), id_(areDistinct() ? nextUserId++ : geteuid()), home_(desktop.path(homeName)),
      runtime_(home_ + "/run") {
    EnsureFolder(runtime_);
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Comes last, because what was created above belongs to root until it is handed over.
    takeOwnership(home_);
}

bool Account::areDistinct() {
    return geteuid() == 0;
}

void Account::takeOwnership(const QString& folder) const {
    if (areDistinct() && QProcess::execute("chown", {"-R", QString("%1:%1").arg(id_), folder}) != 0)
        throw Error("Could not hand over " + folder);
}

void Account::settleIn(const QString& settings, const QString& database) const {
    EnsureFolder(dataPath());
    // Settings without a section heading of their own land in the section opened here.
    WriteFile(dataPath("karvon.ini"), "[lokalizace]\nJazyk=english\n" + settings.toUtf8());
    if (database.isEmpty())
        CopyNewDatabase(dataPath(db::DatabaseFileName));
    else
        WriteFile(dataPath(db::DatabaseFileName), ReadFile(database));
    // The files just written belong to root again, and the program could not change them.
    takeOwnership(home_);
}

QByteArray Account::openedContents() const {
    const QString log = home_ + "/opened";
    return QFile::exists(log) ? ReadFile(log) : QByteArray();
}

void Account::letOpenerWait() const {
    WriteFile(home_ + "/opener-waits", {});
}

void Account::endOpenerWaits() const {
    const QString log = home_ + "/waits";
    // The log ends with a newline, so the last piece is empty. It must be skipped: it would
    // convert to 0, and kill with 0 signals the whole process group of the test.
    for (const QByteArray& wait : QFile::exists(log) ? ReadFile(log).split('\n') : QList<QByteArray>())
        if (!wait.isEmpty())
            ::kill(static_cast<pid_t>(wait.toLongLong()), SIGKILL);
}

std::unique_ptr<Child> Account::start(const QStringList& arguments) const {
    // A bare environment, in the C locale: the hardest case for a home with diacritics.
    QProcessEnvironment environment;
    // The opener's folder comes first, so its xdg-open is found before the system's.
    environment.insert("PATH", desktop_.path("opener") + ':' + qEnvironmentVariable("PATH"));
    environment.insert("DISPLAY", desktop_.display());
    environment.insert("HOME", home_);
    environment.insert("XDG_RUNTIME_DIR", runtime_);
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(sanitizer))
            environment.insert(sanitizer, qEnvironmentVariable(sanitizer));
    }

    auto child = std::make_unique<Child>();
    child->setProcessEnvironment(environment);
    child->setWorkingDirectory(home_);
    if (areDistinct()) {
        // Runs in the child before the program is executed. Groups go first and the user last,
        // since after setuid the process may no longer change the others. A failure exits at once,
        // so the program never runs as root by mistake.
        child->setChildProcessModifier([id = id_] {
            if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0)
                _exit(EXIT_FAILURE);
        });
    }
    // Returns without waiting for the program; a failed start surfaces in Child::result().
    child->start(desktop_.program(), arguments);
    return child;
}

} // namespace karvon::test
