#include "support/desktop_opener.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"

#include <QDir>
#include <QFile>

namespace karvon::test {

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
        const QString log = folder_.filePath("handed");
        WriteFile(opener, QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >>'%1'\n%2exit %3\n")
                              .arg(log, kind == Kind::Lingers ? "sleep 8\n" : "", kind == Kind::Opens ? "0" : "3")
                              .toUtf8());
        if (!QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw Error("The opener could not be made a program");
    }
    qputenv("PATH", QFile::encodeName(bin.path()));
    if (user_)
        user_->realOpener = true;
}

DesktopOpener::~DesktopOpener() {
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

} // namespace karvon::test
