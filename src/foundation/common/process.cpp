#include "foundation/common/process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>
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

} // namespace

ProcessResult RunProcess(const QString& program, const QStringList& arguments, const ProcessOptions& options) {
    using End = ProcessResult::End;

    QProcess process;
    process.setProcessEnvironment(EnvironmentWith(options.environment));
    process.setWorkingDirectory(options.workingDirectory);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // A tool that outlived a crash would keep the database from opening at the next start.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {End::NotStarted, -1, process.errorString()};

    const bool inTime = WaitWhilePainting(process, options.timeout);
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

} // namespace karvon
