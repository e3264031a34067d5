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

QProcessEnvironment EnvironmentWith(const QMap<QString, QString>& extra) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = extra.begin(); it != extra.end(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

/// False when the time ran out first.
bool WaitWhilePainting(QProcess& process, std::optional<std::chrono::milliseconds> timeout) {
    const QDeadlineTimer deadline = timeout ? QDeadlineTimer(*timeout) : QDeadlineTimer::Forever;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired())
            return false;
        if (!process.waitForFinished(PaintIntervalMs))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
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

/// Of a process that has ended, or is killed now because it ran out of time.
ProcessResult Finish(QProcess& process, bool inTime) {
    using End = ProcessResult::End;
    if (!inTime) {
        process.kill();
        process.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (!inTime)
        return {End::TimedOut, -1, output};
    if (process.exitStatus() == QProcess::CrashExit)
        return {End::Crashed, -1, output};
    return {End::Exited, process.exitCode(), output};
}

QDeadlineTimer DeadlineOf(const ProcessOptions& options) {
    return options.timeout ? QDeadlineTimer(*options.timeout) : QDeadlineTimer(QDeadlineTimer::Forever);
}

} // namespace

ProcessResult RunProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options) {
    QProcess process;
    ProcessResult result;
    if (!Start(process, program, arguments, options, result))
        return result;
    return Finish(process, WaitWhilePainting(process, options.timeout));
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
                end(run, Finish(*process, true));
            else if (running[run].deadline.hasExpired())
                end(run, Finish(*process, false));
            else if (!waitedFor)
                waitedFor = process;
        }
        if (waitedFor && !waitedFor->waitForFinished(PaintIntervalMs))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return results;
}

} // namespace karvon
