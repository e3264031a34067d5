#include "foundation/common/process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>
#include <memory>
#include <sys/prctl.h>

namespace karvon {
namespace {

constexpr int PaintIntervalMs = 20;

int inputTaken_ = 0;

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
    process.setProcessEnvironment(EnvironmentWith(options.environment));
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
    if (waited != Waited::Ended) {
        process.kill();
        process.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (waited == Waited::TimedOut)
        return {End::TimedOut, -1, output};
    if (waited == Waited::Stopped)
        return {End::Stopped, -1, output};
    if (process.exitStatus() == QProcess::CrashExit)
        return {End::Crashed, -1, output};
    return {End::Exited, process.exitCode(), output};
}

} // namespace

void ProcessEventsWhileBusy() {
    // Input held back once is not handed on by a later round of events until new input comes, so it is either held
    // back all the time or never.
    QCoreApplication::processEvents(inputTaken_ > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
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

std::vector<ProcessResult> RunProcesses(const QString& program, const std::vector<QStringList>& runs, int atOnce,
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
            if (!Start(*running[started].process, program, runs[started], options, results[started]))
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

} // namespace karvon
