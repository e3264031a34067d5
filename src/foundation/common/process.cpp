#include "foundation/common/process.h"

#include "foundation/common/leftovers.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace karvon {
namespace {

constexpr int PaintIntervalMs = 20;

int inputTaken_ = 0;
/// How many busy waits run, one within the other.
int busyWaits_ = 0;

/// One wait within a long job, for as long as it lives.
class BusyWait {
public:
    explicit BusyWait(bool takeInput) : holdBack_(!takeInput) { ++busyWaits_; }

    // Input held back is handed on only by a round that takes input and that the window system's events wake, which
    // on X11 may not come until new input does. Woken here, the first round that takes input hands it on: a key
    // pressed during a short wait does not lie there until the next key or move of the mouse.
    ~BusyWait() {
        --busyWaits_;
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(); holdBack_ && dispatcher)
            dispatcher->wakeUp();
    }

    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    QEventLoop::ProcessEventsFlags events() const {
        return holdBack_ ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents;
    }

private:
    bool holdBack_;
};

/// Marks every process that one run started, down to the last grandchild, which inherit it from the program. Its value
/// is the mark of this run of our program, a "/", and what tells this run of the started program from the others.
constexpr char RunVariable[] = "KARVON_PROCESS_RUN";
/// Where a started program keeps what it looks for in the environment of its processes.
constexpr char RunProperty[] = "karvonRun";
/// Where a started program keeps the folder that names its processes in their arguments, if it has one.
constexpr char OwnFolderProperty[] = "karvonOwnFolder";

/// How long the end of a run may take: processes stopped and killed by us end at once, unless the machine is stuck.
constexpr std::chrono::seconds EndPatience{30};

/// A process of this user that is alive: it has not yet ended, nor does it wait to be reaped.
struct LiveProcess {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = 0;
    /// When it started, which tells it from a later process that got its number.
    QByteArray start;

    bool isStopped() const { return state == 'T' || state == 't'; }
};

QByteArray ReadProcFile(pid_t pid, const char* name) {
    QFile file(QString("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
}

/// Whether a process that has been sent a stop stands still among those of its round. The parent of a vfork sleeps
/// uninterruptibly in the call itself until its child runs its program, which a stopped child never does; it then
/// stands as still as the child, and a kill ends its wait. Any other uninterruptible sleep, such as in the middle of
/// a fork, may still bring a new process forth, so it has to end first.
bool StandsStill(const LiveProcess& process, const std::vector<LiveProcess>& round) {
    if (process.isStopped())
        return true;
    if (process.state != 'D')
        return false;
    static const QList<QByteArray> VforkWaits{"kernel_clone", "_do_fork", "do_fork"};
    return VforkWaits.contains(ReadProcFile(process.pid, "wchan").trimmed()) &&
           std::ranges::any_of(
               round, [&](const LiveProcess& other) { return other.parent == process.pid && other.isStopped(); });
}

std::optional<LiveProcess> ReadLiveProcess(pid_t pid) {
    // "pid (name) state parent …", where the name may hold any character.
    const QByteArray line = ReadProcFile(pid, "stat");
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0 || line.size() < nameEnd + 4)
        return {};
    const char state = line[nameEnd + 2];
    if (state == 'Z' || state == 'X' || state == 'x')
        return {};
    // From the state on; the start is the twenty-second field of the line.
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    if (fields.size() < 20)
        return {};
    return LiveProcess{pid, static_cast<pid_t>(fields[1].toInt()), state, fields[19]};
}

/// `sought` begins with the zero byte that ends the variable before, and the first one has none before it.
bool HoldsInEnvironment(pid_t pid, const QByteArray& sought) {
    return ('\0' + ReadProcFile(pid, "environ")).contains(sought);
}

/// What the environment of the processes that one run of a program started holds.
QByteArray SoughtFor(const QString& run) {
    return '\0' + QByteArray(RunVariable) + '=' + run.toUtf8() + '\0';
}

/// Whether the process is told in its arguments to work in `folder`, or in a folder within it: an option names it as
/// its value, as `--user-data-dir=` does. A helper that wrote one long title over its arguments has them all in one,
/// separated by spaces. A program that was only given a file within it, such as one that shows the user a page that
/// lies there, is not the run's.
bool NamesFolderInArguments(pid_t pid, const QByteArray& folder) {
    const QByteArray option = '=' + folder;
    for (const QByteArray& argument : ReadProcFile(pid, "cmdline").split('\0')) {
        for (qsizetype at = argument.indexOf(option); at >= 0; at = argument.indexOf(option, at + 1)) {
            const qsizetype end = at + option.size();
            if (end == argument.size() || argument[end] == '/' || argument[end] == ' ')
                return true;
        }
    }
    return false;
}

/// The live processes of this user that hold `sought` in their environment, or whose parent is among `known`: a
/// program that empties its children's environment still cannot hide them. With `folder`, so are those whose
/// arguments name it, which may have lost both once their parent ended.
std::vector<LiveProcess> ProcessesOfRun(const QByteArray& sought, const std::set<pid_t>& known,
                                        const QByteArray& folder) {
    std::vector<LiveProcess> found;
    DIR* proc = opendir("/proc");
    if (!proc)
        return found;
    const uid_t user = geteuid();
    while (const dirent* item = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(item->d_name, &end, 10);
        struct stat status {};
        if (pid <= 0 || *end != '\0' || pid == getpid() || fstatat(dirfd(proc), item->d_name, &status, 0) != 0 ||
            status.st_uid != user)
            continue;
        const std::optional<LiveProcess> process = ReadLiveProcess(static_cast<pid_t>(pid));
        if (process && (known.contains(process->parent) || known.contains(process->pid) ||
                        HoldsInEnvironment(process->pid, sought) ||
                        (!folder.isEmpty() && NamesFolderInArguments(process->pid, folder))))
            found.push_back(*process);
    }
    closedir(proc);
    return found;
}

/// Ends the processes that `ProcessesOfRun` finds and waits until they are gone; whether it found any. Each is first
/// stopped, so that none starts another while they are gathered; once all that were found stand still, one more search
/// finds every other. `endProgram` ends the program itself once all are stopped.
bool EndFound(const QByteArray& sought, std::set<pid_t>& known, const std::function<void()>& endProgram,
              const QByteArray& folder, const QDeadlineTimer& patience) {
    std::vector<LiveProcess> gathered;
    for (bool allStill = false; !allStill && !patience.hasExpired();) {
        allStill = true;
        const std::vector<LiveProcess> round = ProcessesOfRun(sought, known, folder);
        for (const LiveProcess& found : round) {
            if (known.insert(found.pid).second || !StandsStill(found, round))
                allStill = false;
            if (std::ranges::none_of(gathered, [&](const LiveProcess& process) { return process.pid == found.pid; }))
                gathered.push_back(found);
            ::kill(found.pid, SIGSTOP);
        }
        if (!allStill)
            QThread::usleep(200);
    }
    for (const LiveProcess& found : gathered)
        ::kill(found.pid, SIGKILL);
    if (endProgram)
        endProgram();
    const auto lives = [](const LiveProcess& found) {
        const std::optional<LiveProcess> now = ReadLiveProcess(found.pid);
        return now && now->start == found.start;
    };
    while (std::ranges::any_of(gathered, lives) && !patience.hasExpired())
        QThread::msleep(2);
    return !gathered.empty();
}

/// Ends every process that `ProcessesOfRun` finds, and waits until they are gone: until then they may still write into
/// the folders that the caller is about to remove. A child that a process was just bringing forth as the search went by
/// is not yet in sight, and its parent, asleep in that call, stands as still as a parent waiting on a stopped child;
/// killed, the parent leaves the child to live on without it, as a browser's helper that makes its profile again. Later
/// searches find such a child by what its environment or its arguments hold, so they go on until two in a row find
/// none.
void EndProcesses(const QByteArray& sought, std::set<pid_t> known, const std::function<void()>& endProgram = {},
                  const QByteArray& folder = {}) {
    constexpr int QuietSearches = 2;
    constexpr int PauseMs = 10;
    const QDeadlineTimer patience(EndPatience);
    EndFound(sought, known, endProgram, folder, patience);
    for (int quiet = 0; quiet < QuietSearches && !patience.hasExpired();) {
        QThread::msleep(PauseMs);
        quiet = EndFound(sought, known, {}, folder, patience) ? 0 : quiet + 1;
    }
}

/// Ends a program together with every process that it started and that still lives.
void EndRun(QProcess& process) {
    std::set<pid_t> known;
    if (process.processId() > 0)
        known.insert(static_cast<pid_t>(process.processId()));
    EndProcesses(
        SoughtFor(process.property(RunProperty).toString()), known,
        [&] {
            process.kill();
            process.waitForFinished();
        },
        process.property(OwnFolderProperty).toByteArray());
}

QProcessEnvironment EnvironmentWith(const QMap<QString, QString>& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

QDeadlineTimer DeadlineOf(const ProcessOptions& options) {
    return options.timeout ? QDeadlineTimer(*options.timeout) : QDeadlineTimer(QDeadlineTimer::Forever);
}

/// How a wait for a program ended, before its result is read.
enum class Waited { Ended, TimedOut, Stopped };

Waited WaitWhilePainting(QProcess& process, const ProcessOptions& options) {
    const QDeadlineTimer deadline = DeadlineOf(options);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return Waited::TimedOut;
        if (IsStopAsked(options.stop))
            return Waited::Stopped;
        if (!process.waitForFinished(PaintIntervalMs))
            ProcessEventsWhileBusy();
    }
    return Waited::Ended;
}

/// False when it did not start; `result` then says why.
bool Start(QProcess& process, const QString& program, const QStringList& arguments, const ProcessOptions& options,
           ProcessResult& result) {
    QMap<QString, QString> environment = options.environment;
    const QString run = RunMark() + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
    environment.insert(RunVariable, run);
    process.setProperty(RunProperty, run);
    if (!options.ownFolder.isEmpty())
        process.setProperty(OwnFolderProperty, QFile::encodeName(QDir(options.ownFolder).absolutePath()));
    process.setProcessEnvironment(EnvironmentWith(environment));
    process.setWorkingDirectory(options.workingDirectory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A tool that outlived a crash would keep the database from opening at the next start.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    if (process.waitForStarted())
        return true;
    result = {ProcessResult::End::NotStarted, -1, process.errorString()};
    return false;
}

/// Of a process that has ended, or is killed now because it ran out of time or was stopped.
ProcessResult Finish(QProcess& process, Waited waited) {
    using End = ProcessResult::End;
    // Even a program that ended may leave helpers behind, such as those of a browser.
    EndRun(process);
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (waited == Waited::TimedOut)
        return {End::TimedOut, -1, output};
    if (waited == Waited::Stopped)
        return {End::Stopped, -1, output};
    if (process.exitStatus() == QProcess::CrashExit)
        return {End::Crashed, -1, output};
    return {End::Exited, process.exitCode(), output};
}

/// Reaps an opener that still runs whenever it ends, so that it leaves no zombie behind.
void ReapWhenEnded(pid_t pid) {
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

/// The opener's verdict once it has ended; reaped then.
std::optional<bool> EndOfOpener(pid_t pid) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid)
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Reaped elsewhere, the verdict is lost; the opener did start.
    if (ended < 0 && errno != EINTR)
        return true;
    return std::nullopt;
}

/// Watches, from the event loop, an opener that gave no verdict while the user's input waited, until it ends or
/// runs out of patience. The verdict waits for the end of a busy wait, so that no message comes up in the middle of a
/// job; it is never told once the application is gone.
class OpenerWatch : public QObject {
public:
    OpenerWatch(pid_t pid, OpenVerdict verdict, const QDeadlineTimer& patience)
        : QObject(QCoreApplication::instance()), pid_(pid), verdict_(std::move(verdict)), patience_(patience) {
        connect(&timer_, &QTimer::timeout, this, &OpenerWatch::look);
        timer_.start(PaintIntervalMs);
    }

    ~OpenerWatch() override {
        if (pid_ > 0)
            ReapWhenEnded(pid_);
    }

    OpenerWatch(const OpenerWatch&) = delete;
    OpenerWatch& operator=(const OpenerWatch&) = delete;

private:
    void look() {
        if (!opened_) {
            opened_ = EndOfOpener(pid_);
            if (!opened_ && patience_.hasExpired()) {
                // Still busy with the program it found.
                ReapWhenEnded(pid_);
                opened_ = true;
            }
            if (opened_)
                pid_ = 0;
        }
        if (!opened_ || busyWaits_ > 0)
            return;
        timer_.stop();
        // Telling may show a message, whose own loop must not find the watch again.
        const OpenVerdict tell = std::exchange(verdict_, {});
        deleteLater();
        if (tell)
            tell(*opened_);
    }

    pid_t pid_;
    OpenVerdict verdict_;
    QDeadlineTimer patience_;
    std::optional<bool> opened_;
    QTimer timer_;
};

} // namespace

void EndProgramsOfRun(const QString& mark, const QString& folder) {
    QByteArray sought = SoughtFor(mark + '/');
    sought.chop(1);
    EndProcesses(sought, {}, {}, folder.isEmpty() ? QByteArray() : QFile::encodeName(QDir(folder).absolutePath()));
}

void ProcessEventsWhileBusy() {
    // While a `BusyInputTaken` lives, every round takes the input, for its filter to sort out.
    const BusyWait wait(inputTaken_ > 0);
    QCoreApplication::processEvents(wait.events());
}

void RunWhileBusy(QEventLoop& loop, bool takeInput) {
    const BusyWait wait(takeInput);
    loop.exec(wait.events());
}

BusyInputTaken::BusyInputTaken() {
    ++inputTaken_;
}

BusyInputTaken::~BusyInputTaken() {
    --inputTaken_;
}

ProcessResult RunProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options) {
    QProcess process;
    ProcessResult result;
    if (!Start(process, program, arguments, options, result))
        return result;
    return Finish(process, WaitWhilePainting(process, options));
}

std::vector<ProcessResult> RunProcesses(const QString& program, const std::vector<ProcessRun>& runs, int atOnce,
                                        const ProcessOptions& options, const StepProgress& progress) {
    struct Running {
        std::unique_ptr<QProcess> process;
        QDeadlineTimer deadline;
    };
    std::vector<ProcessResult> results(runs.size());
    std::vector<Running> running(runs.size());
    size_t started = 0;
    qsizetype ended = 0;
    const auto end = [&](size_t run, ProcessResult result) {
        results[run] = std::move(result);
        running[run].process.reset();
        TellProgress(progress, ++ended, std::ssize(runs));
    };
    while (ended < std::ssize(runs)) {
        if (IsStopAsked(options.stop)) {
            for (size_t run = 0; run < runs.size(); ++run) {
                if (running[run].process)
                    results[run] = Finish(*running[run].process, Waited::Stopped);
                else if (run >= started)
                    results[run] = {ProcessResult::End::Stopped, -1, {}};
            }
            break;
        }
        for (; started < runs.size() && started - ended < static_cast<size_t>(std::max(1, atOnce)); ++started) {
            running[started] = {std::make_unique<QProcess>(), DeadlineOf(options)};
            ProcessOptions runOptions = options;
            runOptions.ownFolder = runs[started].ownFolder;
            if (!Start(*running[started].process, program, runs[started].arguments, runOptions, results[started]))
                end(started, results[started]);
        }
        QProcess* waitedFor = nullptr;
        for (size_t run = 0; run < started; ++run) {
            QProcess* process = running[run].process.get();
            if (!process)
                continue;
            if (process->state() == QProcess::NotRunning)
                end(run, Finish(*process, Waited::Ended));
            else if (running[run].deadline.hasExpired())
                end(run, Finish(*process, Waited::TimedOut));
            else if (!waitedFor)
                waitedFor = process;
        }
        if (waitedFor && !waitedFor->waitForFinished(PaintIntervalMs))
            ProcessEventsWhileBusy();
    }
    return results;
}

void OpenWithDesktop(const QString& target, OpenVerdict verdict, std::chrono::milliseconds patience,
                     std::chrono::milliseconds quickWait) {
    const auto tell = [&verdict](bool opened) {
        if (verdict)
            verdict(opened);
    };
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        return tell(false);
    const QByteArray program = QFile::encodeName(opener);
    const QByteArray argument = QFile::encodeName(target);
    char* const arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()),
                               nullptr};
    // Not a QProcess, which would take the opener with it when the program ends: the opener of some desktops waits
    // for the program that it started.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int failure = posix_spawn(&pid, program.constData(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        return tell(false);

    // An opener that finds no program says so at once; one that found a program may wait for it as long as the user
    // keeps it open, so the user's input waits only briefly.
    const QDeadlineTimer deadline(patience);
    for (const QDeadlineTimer quick(std::min(quickWait, patience));;) {
        if (const std::optional<bool> opened = EndOfOpener(pid))
            return tell(*opened);
        if (quick.hasExpired())
            break;
        ProcessEventsWhileBusy();
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(quick.remainingTime(), 1, PaintIntervalMs)));
    }
    if (deadline.hasExpired() || !QCoreApplication::instance()) {
        ReapWhenEnded(pid);
        return tell(true);
    }
    new OpenerWatch(pid, std::move(verdict), deadline);
}

} // namespace karvon
