#include "support/desktop_opener.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

namespace karvon::test {
namespace {

/// How the opener of each kind goes on once it has noted what it was handed. A long wait is a program of its own, so
/// that its end lets the opener end as it would.
QString EndOf(DesktopOpener::Kind kind, const QString& waits) {
    using Kind = DesktopOpener::Kind;
    const auto waitFor = [&](const char* seconds) {
        return QString("exec 2>/dev/null\nsleep %1 &\nprintf '%s\\n' $! >>'%2'\nwait $!\n").arg(seconds, waits);
    };
    switch (kind) {
    case Kind::Opens:
        return "exit 0\n";
    case Kind::Lingers:
        return waitFor("8") + "exit 3\n";
    case Kind::Waits:
        return waitFor("20") + "exit 0\n";
    case Kind::FailsLate:
        return "sleep 0.5\nexit 4\n";
    case Kind::Fails:
    case Kind::Missing:
        break;
    }
    return "exit 3\n";
}

} // namespace

DesktopOpener::DesktopOpener(Kind kind, ScriptedUser* user) : user_(user), path_(qgetenv("PATH")) {
    // The system's opener lies beside the programs that the exports need, so PATH becomes a folder of links to all
    // of them but the opener.
    const QDir bin(folder_.filePath("bin"));
    EnsureFolder(bin.path());
    for (const QString& folder : QString::fromLocal8Bit(path_).split(u':', Qt::SkipEmptyParts)) {
        for (const QFileInfo& program : QDir(folder).entryInfoList(QDir::Files | QDir::Executable)) {
            if (program.fileName() != "xdg-open" && !bin.exists(program.fileName()))
                QFile::link(program.absoluteFilePath(), bin.filePath(program.fileName()));
        }
    }
    if (kind != Kind::Missing) {
        const QString opener = bin.filePath("xdg-open");
        WriteFile(opener, QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'%1'\nprintf '%s\\n' $$ >>'%2'\n%3")
                              .arg(folder_.filePath("handed"), folder_.filePath("openers"),
                                   EndOf(kind, folder_.filePath("waits")))
                              .toUtf8());
        if (!QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw Error("The opener could not be made a program");
    }
    qputenv("PATH", QFile::encodeName(bin.path()));
    if (user_)
        user_->realOpener = true;
}

DesktopOpener::~DesktopOpener() {
    EXPECT_EQ(endWaits(), QList<qint64>()) << "Openers left behind";
    if (user_)
        user_->realOpener = false;
    qputenv("PATH", path_);
}

QStringList DesktopOpener::handed() const {
    QFile log(folder_.filePath("handed"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QList<qint64> DesktopOpener::listed(const QString& name) const {
    QList<qint64> processes;
    QFile list(folder_.filePath(name));
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : list.readAll().split('\n'))
            if (!line.isEmpty())
                processes << line.toLongLong();
    }
    return processes;
}

QList<qint64> DesktopOpener::endWaits() {
    // Only the waits that this object's openers started and still wait for, each by its own number.
    const QList<qint64> openers = listed("openers");
    for (const qint64 wait : listed("waits")) {
        QFile stat(QString("/proc/%1/stat").arg(wait));
        // "pid (name) state parent …"
        const QList<QByteArray> fields =
            stat.open(QIODevice::ReadOnly) ? stat.readAll().split(')').value(1).split(' ') : QList<QByteArray>();
        if (fields.size() > 2 && openers.contains(fields[2].toLongLong()))
            ::kill(static_cast<pid_t>(wait), SIGKILL);
    }
    if (user_)
        user_->awaitOpeners();
    QList<qint64> left = openers;
    for (const QDeadlineTimer patience(std::chrono::seconds(5)); !left.isEmpty() && !patience.hasExpired();) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
        left.removeIf([](qint64 opener) { return !QFile::exists(QString("/proc/%1").arg(opener)); });
    }
    return left;
}

} // namespace karvon::test
