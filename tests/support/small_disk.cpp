/*
 * Mounts two tmpfs disks in a mount namespace held by a child process and reaches them through
 * that process's root under /proc. The constructor sets either the root path or the reason for the
 * failure, and the other methods build on that path, so they need the disks to be available. The
 * child lives until its input closes, which the destructor sees to.
 */
#include "support/small_disk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace karvon::test {
namespace {

constexpr int StartTimeoutMs = 10000;
constexpr char RerunVariable[] = "KARVON_FULL_TEMPORARY_FOLDER";

} // namespace

SmallDisk::SmallDisk() {
    const QString base = mounts_.path();
    // The mount points have to exist before the script runs. Outside the namespace they stay plain
    // folders.
    QDir(base).mkpath("full");
    QDir(base).mkpath("locked");
    // The helper mounts both in its own namespace and then waits until its input closes.
    const QString script = QString("mount -t tmpfs -o size=8m,mode=1777 small '%1/full' && "
                                   "mount -t tmpfs -o ro,size=64k,mode=1777 small '%1/locked' && "
                                   "echo ready && exec cat >/dev/null")
                               .arg(base);
    // Merged, so that an error message of unshare or mount arrives where "ready" would and becomes
    // the failure text.
    holder_.setProcessChannelMode(QProcess::MergedChannels);
    holder_.start("unshare", {"--map-root-user", "--mount", "sh", "-c", script});
    if (!holder_.waitForStarted(StartTimeoutMs)) {
        failure_ = "unshare could not be started: " + holder_.errorString();
        return;
    }
    // When a mount fails, the && chain skips the echo and the shell ends, so either a whole line
    // or the end of the helper stops this loop.
    while (!holder_.canReadLine() && holder_.state() == QProcess::Running)
        holder_.waitForReadyRead(StartTimeoutMs);
    const QByteArray answer = holder_.readAll();
    if (!answer.startsWith("ready")) {
        failure_ = "no mount namespace for the small disks: " + QString::fromLocal8Bit(answer);
        return;
    }
    // Neither unshare nor the exec in the script forks, so the ID that QProcess knows is that of
    // the process inside. With ID 4321 and base /tmp/a, the root is /proc/4321/root/tmp/a.
    root_ = QString("/proc/%1/root%2").arg(holder_.processId()).arg(base);
}

SmallDisk::~SmallDisk() {
    if (holder_.state() == QProcess::Running) {
        // The helper's cat then reads the end of its input and exits.
        holder_.closeWriteChannel();
        if (!holder_.waitForFinished(StartTimeoutMs))
            holder_.kill();
    }
    holder_.waitForFinished();
}

QString SmallDisk::folder(const QString& name) const {
    const QString path = root_ + "/full/" + name;
    QDir().mkpath(path);
    return path;
}

QString SmallDisk::readOnlyFolder() const {
    return root_ + "/locked";
}

void SmallDisk::fill() const {
    const QByteArray name = QFile::encodeName(root_ + "/full/filler");
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const QByteArray zeros(64 * 1024, '\0');
    // The last blocks go in smaller pieces, until not one byte more fits.
    for (qsizetype piece = zeros.size(); piece > 0 && descriptor >= 0;) {
        // A short write counts as success and the same size is tried again. Only a failure halves
        // it: 65536, 32768 and so on down to 1, then 1 / 2 = 0 ends the loop.
        if (::write(descriptor, zeros.constData(), size_t(piece)) < 0)
            piece /= 2;
    }
    if (descriptor >= 0)
        ::close(descriptor);
}

std::pair<int, QString> SmallDisk::rerunWithTemporaryFolder(const QString& temporaryFolder) const {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inside the namespace the disks lie at their plain path: /proc/4321/root/tmp/a/full/x becomes
    // /tmp/a/full/x.
    environment.insert(RerunVariable, QString(temporaryFolder).replace(root_, mounts_.path()));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The filter picks the calling test alone. That test must ask FullTemporaryFolder first and
    // take another branch in the second run, or it would start itself again.
    run.start("nsenter", {"--target", QString::number(holder_.processId()), "--user", "--mount",
                          "--preserve-credentials", QCoreApplication::applicationFilePath(),
                          QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    if (!run.waitForStarted(StartTimeoutMs))
        return {-1, run.errorString()};
    run.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(run.readAll());
    // A crash has no exit code of its own and is reported as -1, like a failed start.
    return {run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1, output};
}

QString FullTemporaryFolder() {
    return qEnvironmentVariable(RerunVariable);
}

} // namespace karvon::test
