/*
 * Builds timestamped export paths and brings finished files to their final name. A FileAside
 * claims a temporary name in the target's folder, the caller writes to that path, and commit
 * renames it over the target; the destructor removes whatever still bears the temporary name.
 * SaveExportFile does it in one call for content already in memory.
 */
#include "report/export_file.h"

#include "foundation/common/error.h"
#include "foundation/common/files.h"
#include "foundation/common/formats.h"
#include "foundation/common/leftovers.h"
#include "foundation/common/paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace karvon::report {
namespace {

QString Extension(Format format) {
    switch (format) {
    case Format::Csv:
        return ".csv";
    case Format::Html:
        return ".html";
    case Format::Xlsx:
        return ".xlsx";
    case Format::Pdf:
    case Format::Print:
        break;
    }
    return ".pdf";
}

} // namespace

QString ExportPath(const QString& name, Format format) {
    const QString safe = SafeFileName(format == Format::Xlsx ? WithRoundBrackets(name) : name);
    return ExportDir() + safe + " (" + FileNameTimestamp() + ')' + Extension(format);
}

QString WithRoundBrackets(QString name) {
    return name.replace(u'[', u'(').replace(u']', u')');
}

FileAside::FileAside(const QString& target) : target_(target) {
    const QDir folder = QFileInfo(target).absoluteDir();
    EnsureFolder(folder.path());
    path_ = AsidePathIn(folder.path());
    // Creating it now gives the system's own reason when the folder cannot be written.
    constexpr mode_t SharedFileMode = 0666; // less the umask
    // O_EXCL fails on a name already taken, so no existing file is opened or emptied. A throw from
    // this constructor skips the destructor, and then there is no file of ours to remove.
    const int descriptor =
        ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, SharedFileMode);
    if (descriptor < 0)
        throw WriteError(target_, errno);
    ::close(descriptor);
}

FileAside::~FileAside() {
    QFile::remove(path_);
}

void FileAside::commit() {
    RenameOver(path_, target_);
}

void SaveExportFile(const QString& path, const QByteArray& content) {
    EnsureFolder(QFileInfo(path).absolutePath());
    WriteFile(path, content);
}

} // namespace karvon::report
